// Test stand-in for the GameFeat icon ad bridge.
package com.kestwick.pomerel;

public class GameFeadModule {
    public static void initAd(float sx, float sy) { CallLog.add("GameFeadModule.initAd", sx, sy); }
    public static void createIcon() { CallLog.add("GameFeadModule.createIcon"); }
    public static void createMenuIcon() { CallLog.add("GameFeadModule.createMenuIcon"); }
    public static void iconHidden(boolean flag) { CallLog.add("GameFeadModule.iconHidden", flag); }
    public static void iconMenuHidden(boolean flag) { CallLog.add("GameFeadModule.iconMenuHidden", flag); }
    public static void restart() { CallLog.add("GameFeadModule.restart"); }
    public static void stop() { CallLog.add("GameFeadModule.stop"); }
}
