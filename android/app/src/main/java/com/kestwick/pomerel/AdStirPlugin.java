// The bridge to AdStir's banner, at the bottom of the screen. Called on the
// game's thread; the SDK's views belong to the UI thread.
package com.kestwick.pomerel;

public final class AdStirPlugin {
    private AdStirPlugin() {}

    /** Makes the banner of media `media`, spot `spot`, hidden until bannerHidden(true). */
    public static void createBanner(String media, int spot) {
        AdSeam.called("AdStirPlugin.createBanner", media, spot);
        // AdStir SDK: on the UI thread, create the banner view for (media, spot), add it at the
        // bottom centre of the activity's content, hidden.
    }

    /** Shows the banner when `flag` is true, hides it when false (the game passes what it wants shown). */
    public static void bannerHidden(boolean flag) {
        AdSeam.called("AdStirPlugin.bannerHidden", flag);
        // AdStir SDK: on the UI thread, set the banner view's visibility to VISIBLE when flag, else GONE.
    }
}
