// The content tree (pictures, sounds, lists) ships as the app's assets, which
// the engine cannot read as files; the first start after each install or
// update copies it to the app's own files, where the game reads it. The
// stamp is written last, so a copy cut short is made again at the next start.
package com.kestwick.pomerel;

import android.content.res.AssetManager;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

final class ContentUnpacker {
    private static final String STAMP_FILE = ".unpacked";

    private ContentUnpacker() {}

    /** Copies the asset folder `from` to `to` unless `to` already holds the copy stamped `stamp`. */
    static void unpackIfNew(AssetManager assets, String from, File to, String stamp) throws IOException {
        final File stampFile = new File(to, STAMP_FILE);
        if (stamp.equals(read(stampFile))) return;
        deleteTree(to);
        copyTree(assets, from, to);
        try (OutputStream out = new FileOutputStream(stampFile)) {
            out.write(stamp.getBytes(StandardCharsets.UTF_8));
        }
    }

    private static void copyTree(AssetManager assets, String from, File to) throws IOException {
        final String[] names = assets.list(from);
        if (names != null && names.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            for (String name : names) copyTree(assets, from + "/" + name, new File(to, name));
            return;
        }
        // A file, or an empty folder (which has nothing to open).
        final InputStream in;
        try {
            in = assets.open(from);
        } catch (FileNotFoundException emptyFolder) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            return;
        }
        try (InputStream source = in; OutputStream out = new FileOutputStream(to)) {
            final byte[] buffer = new byte[64 * 1024];
            for (int n; (n = source.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }

    private static String read(File file) {
        try (InputStream in = new FileInputStream(file)) {
            final byte[] bytes = new byte[(int) Math.min(file.length(), 256)];
            final int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, StandardCharsets.UTF_8) : "";
        } catch (IOException missing) {
            return "";
        }
    }

    private static void deleteTree(File file) {
        final File[] inside = file.listFiles();
        if (inside != null) for (File child : inside) deleteTree(child);
        file.delete();
    }
}
