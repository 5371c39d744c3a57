// Which addresses the host opens in the phone's browser or lets the web page
// follow: http:// and https:// addresses with a host part and nothing that
// could end or split the address (no spaces or control characters).
package com.kestwick.pomerel;

public final class WebAddress {
    private WebAddress() {}

    public static boolean isWeb(String address) {
        if (address == null) return false;
        final String lower = address.toLowerCase(java.util.Locale.ROOT);
        final int hostStart = lower.startsWith("https://") ? 8 : lower.startsWith("http://") ? 7 : -1;
        if (hostStart < 0 || hostStart >= address.length()) return false;
        final char first = address.charAt(hostStart);
        if (first == '/' || first == '?' || first == '#') return false;
        for (int i = 0; i < address.length(); ++i) {
            final char c = address.charAt(i);
            if (c <= ' ' || c == 0x7f) return false;
        }
        return true;
    }
}
