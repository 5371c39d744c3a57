// A host that offers only one of the methods the library calls, and that with
// a different signature, to check that the missing ones do nothing.
package com.kestwick.partial;

public class Pomerel {
    public static void launchUrl(String url) { com.kestwick.pomerel.CallLog.add("partial.launchUrl", url); }
    public static void cancelLocalNotification(String wrongType) {
        com.kestwick.pomerel.CallLog.add("partial.cancelLocalNotification", wrongType);
    }
}
