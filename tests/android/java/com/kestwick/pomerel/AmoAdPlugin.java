// Test stand-in for the AmoAd native banner bridge.
package com.kestwick.pomerel;

public class AmoAdPlugin {
    public static void createBanner(String id, float a, float b, float sx, float sy) {
        CallLog.add("AmoAdPlugin.createBanner", id, a, b, sx, sy);
    }
    public static void bannerHidden(boolean flag) { CallLog.add("AmoAdPlugin.bannerHidden", flag); }
    public static void bannerUpdate(String id) { CallLog.add("AmoAdPlugin.bannerUpdate", id); }
}
