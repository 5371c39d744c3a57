// Where the ad networks' SDK calls go. Each bridge method first says what it
// was asked, in one line of the "com.kestwick.pomerel.ads" logger (on the
// phone, the system log): "Class.method|arg|arg". A build without a network's
// SDK shows there what the game asked of it; with the SDK, the call follows
// the line in the bridge method.
package com.kestwick.pomerel;

import java.util.logging.Logger;

public final class AdSeam {
    public static final Logger LOG = Logger.getLogger("com.kestwick.pomerel.ads");

    private AdSeam() {}

    public static void called(String call, Object... args) {
        StringBuilder line = new StringBuilder(call);
        for (Object arg : args) line.append('|').append(arg);
        LOG.info(line.toString());
    }
}
