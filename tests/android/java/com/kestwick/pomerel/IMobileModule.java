// Test stand-in for i-mobile's full-screen module.
package com.kestwick.pomerel;

public class IMobileModule {
    public static void registerSpotFullScreen(String publisherId, String mediaId, String spotId) {
        CallLog.add("IMobileModule.registerSpotFullScreen", publisherId, mediaId, spotId);
    }
    public static void show(String spotId) { CallLog.add("IMobileModule.show", spotId); }
}
