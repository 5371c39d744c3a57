// The bridge to GameFeat's icon ads: one row on the main screen, one in the
// game's recommendation dialog. Called on the game's thread; the SDK's views
// belong to the UI thread.
package com.kestwick.pomerel;

public final class GameFeadModule {
    private GameFeadModule() {}

    /** Starts GameFeat; `sx` and `sy` are screen pixels per design unit. */
    public static void initAd(float sx, float sy) {
        AdSeam.called("GameFeadModule.initAd", sx, sy);
        // GameFeat SDK: activate the SDK for this activity; keep (sx, sy) to place the icon rows.
    }

    /** Makes the main screen's icon row, hidden. */
    public static void createIcon() {
        AdSeam.called("GameFeadModule.createIcon");
        // GameFeat SDK: on the UI thread, create the icon ad views of the main screen, hidden.
    }

    /** Makes the recommendation dialog's icon row, hidden. */
    public static void createMenuIcon() {
        AdSeam.called("GameFeadModule.createMenuIcon");
        // GameFeat SDK: on the UI thread, create the icon ad views of the dialog, hidden.
    }

    /** Shows the main screen's icons when `flag` is true, hides them when false. */
    public static void iconHidden(boolean flag) {
        AdSeam.called("GameFeadModule.iconHidden", flag);
        // GameFeat SDK: on the UI thread, set the main icons' visibility to VISIBLE when flag, else GONE.
    }

    /** Shows the dialog's icons when `flag` is true, hides them when false. */
    public static void iconMenuHidden(boolean flag) {
        AdSeam.called("GameFeadModule.iconMenuHidden", flag);
        // GameFeat SDK: on the UI thread, set the dialog icons' visibility to VISIBLE when flag, else GONE.
    }

    /** The app came back to the foreground. */
    public static void restart() {
        AdSeam.called("GameFeadModule.restart");
        // GameFeat SDK: resume loading icons.
    }

    /** The app went to the background. */
    public static void stop() {
        AdSeam.called("GameFeadModule.stop");
        // GameFeat SDK: stop loading icons.
    }
}
