// All music and sound effects of the game, played on the engine's audio:
// short file names become paths under "Sounds/bgm/" and "Sounds/se/".
#pragma once

#include <string>

class SoundManager {
public:
    SoundManager() = delete;

    static void preload();
    static void playMusic(std::string name);  // "Sounds/bgm/" + name, looping
    static void stopMusic();
    static int playEffect(std::string name);  // "Sounds/se/" + name, once
    static void stopEffect(int id);
    static void setVolume(float volume);      // music and effects together
    static void playButton();                 // "button.mp3"
    static void playEvolution();              // "evolution.mp3"
    static void playEvolutionEnd();           // "evolution_end.mp3"
    static void playExpBig();                 // "se_01.mp3"
};
