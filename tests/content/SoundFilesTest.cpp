// The built sounds: every music track and effect the lists or the code name
// is an MP3 with the gapless header (so a loop repeats without a pause at its
// seam), music loops last 10 to 30 seconds and effects stay short.
#include "ContentSupport.h"

#include <set>

namespace {

struct Mp3Info {
    bool mp3 = false;
    bool gapless = false;  // an "Info"/"Xing" header with the frame count
    double seconds = 0;
};

// Only the first 4096 bytes are read. Each early return leaves the remaining fields at their
// defaults, so a file that can't be read comes back as not an MP3 with a length of 0.
Mp3Info inspect(const content::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so the bounds checks below don't accept the zero padding of a
    // short file as data.
    head.resize(static_cast<std::size_t>(in.gcount()));
    Mp3Info info;
    std::size_t at = 0;
    // An ID3v2 tag stores its size in four bytes of seven bits each, without its own 10-byte
    // header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is looked for at
    // 267.
    if (head.compare(0, 3, "ID3") == 0 && head.size() > 10) {
        at = 10 + ((static_cast<std::size_t>(head[6] & 0x7f) << 21) | (static_cast<std::size_t>(head[7] & 0x7f) << 14) |
                   (static_cast<std::size_t>(head[8] & 0x7f) << 7) | static_cast<std::size_t>(head[9] & 0x7f));
    }
    // A tag longer than the part read leaves no frame header to examine, and the file is then
    // reported as not an MP3.
    if (at + 4 > head.size()) return info;
    const auto b1 = static_cast<unsigned char>(head[at]);
    const auto b2 = static_cast<unsigned char>(head[at + 1]);
    const auto b3 = static_cast<unsigned char>(head[at + 2]);
    // For the common bytes FF FB: all eleven sync bits are set, and FB & 06 gives 02, the code of
    // layer III.
    info.mp3 = b1 == 0xff && (b2 & 0xe0) == 0xe0 && (b2 & 0x06) == 0x02;  // frame sync, layer III
    if (!info.mp3) return info;
    const bool mpeg1 = (b2 & 0x18) == 0x18;
    // The first row holds the MPEG-2 rates and the second the MPEG-1 rates. MPEG-2.5, with both
    // version bits clear, runs at half the first row, so 22050 becomes 11025.
    static const int kRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
    // Index 3 is reserved in the format and would read past the three rates of a row.
    const int rateIndex = (b3 >> 2) & 0x03;
    if (rateIndex == 3) return info;
    const int sampleRate = kRates[mpeg1 ? 1 : 0][rateIndex] / (((b2 & 0x18) == 0x00) ? 2 : 1);
    const int samplesPerFrame = mpeg1 ? 1152 : 576;
    for (const char* tag : {"Info", "Xing"}) {
        const auto found = head.find(tag, at);
        // The header sits near the start of the first frame, so the same letters further on don't
        // count. The last check keeps the flags and the frame count inside the bytes read.
        if (found == std::string::npos || found > at + 200 || found + 12 > head.size()) continue;
        // Four letters are followed by four flag bytes, and the lowest bit of the last one says
        // that a big-endian frame count comes next.
        const auto flags = static_cast<unsigned char>(head[found + 7]);
        if (!(flags & 0x01)) continue;
        std::uint32_t frames = 0;
        for (int i = 0; i < 4; ++i) frames = (frames << 8) | static_cast<unsigned char>(head[found + 8 + i]);
        info.gapless = true;
        // For example, 1000 frames of 1152 samples at 44100 Hz last about 26.1 seconds.
        info.seconds = static_cast<double>(frames) * samplesPerFrame / sampleRate;
    }
    return info;
}

// Every sound file the catalog or the lists name, music first.
std::vector<std::pair<std::string, bool>> soundFiles() {
    // Sets merge a file named in several places, so it is inspected once for each kind.
    std::set<std::string> music, effects;
    for (const auto& name : ContentCatalog::namesOf(ContentKind::Effect)) effects.insert(name);
    for (const auto& name : ContentCatalog::namesOf(ContentKind::Music)) music.insert(name);
    for (const auto& entry : ContentCatalog::listEntries()) {
        if (entry.reference != ListReference::Music && entry.reference != ListReference::Effect) continue;
        const engine::Value* node = &content::listRoot(entry.list);
        // A pointer is used because a reference can't be moved on to the next step of the path.
        for (const auto& key : entry.path) node = &(*node)[key];
        if (!node->isString() || node->asString().empty()) continue;
        const std::string file = ContentCatalog::referenceFolder(entry.reference) + node->asString();
        (entry.reference == ListReference::Music ? music : effects).insert(file);
    }
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& name : music) out.emplace_back(name, true);
    for (const auto& name : effects) out.emplace_back(name, false);
    return out;
}

TEST(SoundFiles, AreGaplessMp3sOfTheirLength) {
    const auto sounds = soundFiles();
    // Without a minimum, an empty collection would pass the loop below without checking a thing.
    ASSERT_GT(sounds.size(), 30u) << "the lists should name every track and eating sound";
    for (const auto& [name, isMusic] : sounds) {
        auto file = content::find(name);
        ASSERT_TRUE(file) << name << " is missing";
        const Mp3Info info = inspect(*file);
        EXPECT_TRUE(info.mp3) << name << " is not an MP3";
        EXPECT_TRUE(info.gapless) << name << " has no gapless header; encode it with lame (tools/setup.sh installs it)";
        // The length comes from the frame count in that header; without it the length is 0 and
        // would only add a second failure.
        if (!info.gapless) continue;
        if (isMusic) {
            EXPECT_GE(info.seconds, 10.0) << name;
            EXPECT_LE(info.seconds, 30.0) << name;
        } else {
            // At 44100 Hz one frame lasts about 0.026 seconds, so an effect needs at least two.
            EXPECT_GT(info.seconds, 0.05) << name;
            EXPECT_LE(info.seconds, 6.0) << name;
        }
    }
}

}  // namespace
