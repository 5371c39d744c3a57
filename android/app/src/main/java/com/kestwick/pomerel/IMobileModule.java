// The bridge to i-mobile's full-screen ad, shown two seconds after some of
// the main scene's commands. Called on the game's thread; the SDK's views
// belong to the UI thread.
package com.kestwick.pomerel;

public final class IMobileModule {
    private IMobileModule() {}

    /** Registers the full-screen spot of the publisher's media, so that it can be shown later. */
    public static void registerSpotFullScreen(String publisherId, String mediaId, String spotId) {
        AdSeam.called("IMobileModule.registerSpotFullScreen", publisherId, mediaId, spotId);
        // i-mobile SDK: register the full-screen spot (publisherId, mediaId, spotId) and start loading it.
    }

    /** Shows the full-screen ad of `spotId`; the network closes it. */
    public static void show(String spotId) {
        AdSeam.called("IMobileModule.show", spotId);
        // i-mobile SDK: on the UI thread, show the full-screen ad of spotId over the activity.
    }
}
