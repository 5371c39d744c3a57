// How every label of a game lays out its text: the language its lines break
// by, the distance between lines, and a face tried first for each character
// (a Latin face for a language written in Latin letters). The game sets it at start-up
// (AppSettings::text) and may change it when the player picks another
// language; labels measured afterwards follow it.
//
//   engine::TextStyle japanese{"ja@lw=phrase", 1.35f};
//   engine::Engine::current().fonts().setStyle(japanese);
#pragma once

#include <string>

namespace engine {

struct TextStyle {
    // The ICU locale lines break by: "ja@lw=phrase" breaks Japanese between
    // phrases, with the Japanese rules on top (no closing mark starts a
    // line, no paragraph ends in a line of one or two characters); "en"
    // breaks at spaces and hyphens only. "" takes Unicode's default rules.
    std::string lineBreakLocale;
    // From one line's top to the next, as a multiple of the font size;
    // 0 keeps the font's own line skip. Never closer than the font's own.
    float lineSpacing = 0;
    // A font file whose glyphs come first: each character it has is drawn in
    // it, every other in the label's own font. "" draws every character in
    // the label's font.
    std::string firstFace;
};

}  // namespace engine
