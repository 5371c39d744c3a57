// A stand-in for the Android host activity: its static methods record what
// the library asked for, and it calls the library's two native callbacks
// from a Java thread of its own, as the real host would.
package com.kestwick.pomerel;

public class Pomerel {
    public static void launchUrl(String url) { CallLog.add("Pomerel.launchUrl", url); }
    public static void twitter(String text, boolean flag, int number) { CallLog.add("Pomerel.twitter", text, flag, number); }
    public static void line(String text) { CallLog.add("Pomerel.line", text); }
    public static void adInit() { CallLog.add("Pomerel.adInit"); }
    public static String getVersionNnmber() {
        CallLog.add("Pomerel.getVersionNnmber");
        return "2.4.1 β版";
    }
    public static void showLocalNotification(String text, int delay, int id) {
        CallLog.add("Pomerel.showLocalNotification", text, delay, id);
    }
    public static void cancelLocalNotification(int id) { CallLog.add("Pomerel.cancelLocalNotification", id); }
    public static void showWebView(String url, float x, float y, float width, float height) {
        CallLog.add("Pomerel.showWebView", url, x, y, width, height);
    }
    public static void hideWebView() { CallLog.add("Pomerel.hideWebView"); }

    /** The code points of a text, to check what Java really received. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return out.toString();
    }

    public native void nativeSocialFinished();
    public native void nativeAppFinished();

    /** A finished share, then the request to end, both from a new Java thread. */
    public static void reportFromJavaThread() throws InterruptedException {
        Thread host = new Thread(() -> {
            Pomerel activity = new Pomerel();
            activity.nativeSocialFinished();
            activity.nativeAppFinished();
        }, "host-callbacks");
        host.start();
        host.join();
    }

    /** A host method that fails, to check the library survives it. */
    public static void failing() { throw new IllegalStateException("the host failed"); }
}
