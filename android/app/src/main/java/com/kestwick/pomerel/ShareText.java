// The texts the game shares, turned into the web addresses that share them:
// Twitter's post intent and LINE's share page. The text goes whole into the
// address's query: letters, digits and "-", ".", "_" as they are, every other
// character as percent-escaped UTF-8 (a space as %20, never "+", which a
// share page may show as it is).
package com.kestwick.pomerel;

import java.io.UnsupportedEncodingException;
import java.net.URLEncoder;

public final class ShareText {
    public static final String TWEET_ADDRESS = "https://twitter.com/intent/tweet?text=";
    public static final String LINE_ADDRESS = "https://line.me/R/share?text=";

    private ShareText() {}

    public static String tweetAddress(String text) {
        return TWEET_ADDRESS + escaped(text);
    }

    public static String lineAddress(String text) {
        return LINE_ADDRESS + escaped(text);
    }

    /** `text` as a query value: UTF-8, percent-escaped. */
    public static String escaped(String text) {
        try {
            // The String-and-charset form is missing on older phones.
            return URLEncoder.encode(text == null ? "" : text, "UTF-8").replace("+", "%20").replace("*", "%2A");
        } catch (UnsupportedEncodingException impossible) {
            throw new IllegalStateException("every Java platform has UTF-8", impossible);
        }
    }
}
