// Every call the native library makes into the test host, in order, as
// "Class.method|arg|arg...", for the test to read back.
package com.kestwick.pomerel;

import java.util.ArrayList;
import java.util.List;

public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void add(String call, Object... args) {
        StringBuilder line = new StringBuilder(call);
        for (Object arg : args) line.append('|').append(arg);
        calls.add(line.toString());
    }

    /** Every call since the last drain, oldest first. */
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
