// Test stand-in for the AdStir banner bridge.
package com.kestwick.pomerel;

public class AdStirPlugin {
    public static void createBanner(String media, int spot) { CallLog.add("AdStirPlugin.createBanner", media, spot); }
    public static void bannerHidden(boolean flag) { CallLog.add("AdStirPlugin.bannerHidden", flag); }
}
