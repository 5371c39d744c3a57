// The bridge to AmoAd's native banner, inside the frame the game draws for it.
// Called on the game's thread; the SDK's views belong to the UI thread.
package com.kestwick.pomerel;

public final class AmoAdPlugin {
    private AmoAdPlugin() {}

    /**
     * Makes the native banner `id` at (a, b) in design units (the frame's place on the game's
     * canvas); `scaleX` and `scaleY` are screen pixels per design unit (ViewPlacement.pixels
     * places a design rectangle on the screen the same way).
     */
    public static void createBanner(String id, float a, float b, float scaleX, float scaleY) {
        AdSeam.called("AmoAdPlugin.createBanner", id, a, b, scaleX, scaleY);
        // AmoAd SDK: on the UI thread, create the native ad view for id, sized and placed over
        // the frame at (a, b) scaled by (scaleX, scaleY), hidden.
    }

    /** Hides the native banner when `flag` is true, shows it when false (the game passes "hidden"). */
    public static void bannerHidden(boolean flag) {
        AdSeam.called("AmoAdPlugin.bannerHidden", flag);
        // AmoAd SDK: on the UI thread, set the native ad view's visibility to GONE when flag, else VISIBLE.
    }

    /** Loads the next native ad into the banner (every 30 seconds while the main scene runs). */
    public static void bannerUpdate(String id) {
        AdSeam.called("AmoAdPlugin.bannerUpdate", id);
        // AmoAd SDK: reload the native ad for id.
    }
}
