// Test stand-in for nend's interstitial module.
package com.kestwick.pomerel;

public class NendInterstitialModule {
    public static void createNADInterstitial(String apiKey, String spotId) {
        CallLog.add("NendInterstitialModule.createNADInterstitial", apiKey, spotId);
    }
    public static void showNADInterstitialView() { CallLog.add("NendInterstitialModule.showNADInterstitialView"); }
}
