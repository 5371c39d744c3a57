// The bridge to nend's interstitial, shown once when the main scene is entered.
// Called on the game's thread; the SDK's views belong to the UI thread.
package com.kestwick.pomerel;

public final class NendInterstitialModule {
    private NendInterstitialModule() {}

    /** Loads the interstitial of `apiKey` and `spotId` so that it can be shown later. */
    public static void createNADInterstitial(String apiKey, String spotId) {
        AdSeam.called("NendInterstitialModule.createNADInterstitial", apiKey, spotId);
        // nend SDK: load the interstitial ad for (apiKey, spotId).
    }

    /** Shows the loaded interstitial; the network closes it. */
    public static void showNADInterstitialView() {
        AdSeam.called("NendInterstitialModule.showNADInterstitialView");
        // nend SDK: on the UI thread, show the loaded interstitial over the activity.
    }
}
