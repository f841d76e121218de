// Resource lookup: unsafe paths, image variants by scale, sound fallbacks,
// image sizes read from PNG and JPEG headers, and font aliases.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "scratch.h"

namespace vz::test {
namespace {

// Checks resource lookup against files written to a scratch directory, so each answer is a path or
// size taken from disk. The small builders compose image headers byte by byte: be16 splits a
// number into big-endian bytes, be32 and segment build on it, and pngHeader and jpeg join the
// pieces into just enough of a file for a size to be read. The fixture supplies the log, the
// directory and a Resources, and a test adds the roots it needs before it asks for files. Several
// tests then walk a table of names and expected results.
std::string be16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
// The high half goes first. 70000 is 0x00011170 and becomes the bytes 00 01 11 70; both halves fit
// in 16 bits, so the casts to int lose nothing.
std::string be32(uint32_t v) { return be16(static_cast<int>(v >> 16)) + be16(static_cast<int>(v & 0xFFFF)); }

// Signature and IHDR chunk; nothing after it is needed to read the size.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // 13 is the length of the IHDR body alone: two 4-byte sizes and the five bytes added next. The
    // type name and the CRC are not counted.
    s += be32(13) + "IHDR" + be32(w) + be32(h);
    // The literal contains zero bytes, so its length is passed; without it the string would end
    // after the second byte.
    s += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
    s += be32(0);                                 // CRC, unchecked
    return s;
}

// A JPEG segment's length counts its own two bytes but not the marker, hence the plus 2: a 20-byte
// body is written with length 22. A body of more than 65533 bytes would not fit the field.
std::string segment(int marker, const std::string& body) {
    return std::string{'\xFF', static_cast<char>(marker)} + be16(static_cast<int>(body.size()) + 2) + body;
}

// 8-bit samples, height, width, one component.
std::string sof(int w, int h) {
    // A JPEG frame header stores the height before the width, the reverse of the parameters here
    // and of PNG. The second literal ends in a zero byte, so its length is given.
    return std::string("\x08", 1) + be16(h) + be16(w) + std::string("\x01\x01\x11\x00", 4);
}

// SOI and APP0 (JFIF).
std::string jpegStart() {
    return std::string("\xFF\xD8", 2) + segment(0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
}

// SOI, APP0, optional extra segments, then a start-of-frame.
std::string jpeg(int w, int h, int sofMarker = 0xC0, const std::string& before = {}) {
    // Whatever is in before stands between APP0 and the frame, so a reader has to get past it to
    // reach the size.
    return jpegStart() + before + segment(sofMarker, sof(w, h));
}

// Members are built in declaration order, so log exists before res takes it, and res is destroyed
// before the directory it looks in.
struct ResourcesTest : ::testing::Test {
    void SetUp() override { log->setEcho(false); }
    std::shared_ptr<Log> log = std::make_shared<Log>();
    ScratchDir dir;
    Resources res{log};
    std::string file(const std::string& rel) const { return (dir / ("root/" + rel)).string(); }
    // One byte is enough where a test looks only at which path is found; the size tests pass
    // header bytes instead.
    void add(const std::string& rel, const std::string& bytes = "x") { dir.write("root/" + rel, bytes); }
};

TEST_F(ResourcesTest, UnsafePathsAreRefused) {
    res.addRoot(dir / "root");
    // Written beside the root, not in it: a lookup that followed the dots would find a real file,
    // so a refusal cannot be mistaken for a mere absence.
    dir.write("secret.txt", "s");
    dir.write("root/ok.txt", "s");
    dir.write("root/..odd/name.txt", "s");
    for (const char* bad : {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "..", "", "root\\..\\secret.txt",
                            "ok.txt/../../secret.txt"}) {
        EXPECT_FALSE(isSafeRelativePath(bad)) << bad;
        EXPECT_EQ(res.find(bad), std::nullopt) << bad;
        EXPECT_EQ(res.findImage(bad), std::nullopt) << bad;
        EXPECT_EQ(res.findSound(bad), std::nullopt) << bad;
    }
    // The refusal is for a path part that is exactly two dots. A directory called ..odd is an
    // ordinary name, and a leading ./ does no harm.
    for (const char* good : {"ok.txt", "./ok.txt", "..odd/name.txt"}) {
        EXPECT_TRUE(isSafeRelativePath(good)) << good;
        EXPECT_NE(res.find(good), std::nullopt) << good;
    }
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
    dir.write("first/shared.txt", "1");
    dir.write("second/shared.txt", "2");
    dir.write("second/only.txt", "2");
    res.addRoot(dir / "first");
    res.addRoot(dir / "second");
    EXPECT_EQ(res.find("shared.txt"), dir / "first/shared.txt");
    EXPECT_EQ(res.find("only.txt"), dir / "second/only.txt");
    // This directory is already a root, in second place; putting it in front as well must change
    // which shared.txt wins.
    res.prependRoot(dir / "second");
    EXPECT_EQ(res.find("shared.txt"), dir / "second/shared.txt");
}

TEST_F(ResourcesTest, AnExpectedFileIsFoundBeforeItLandsWhereItWillLand) {
    dir.write("first/here.ogg", "1");
    res.addRoot(dir / "first");
    // Nothing is written to this directory, so later.ogg can be found only because it was
    // announced with expect.
    res.addRoot(dir / "second");
    res.expect(dir / "second/later.ogg");
    res.expect(dir / "second/here.ogg");
    EXPECT_EQ(res.findSound("later.mp3"), dir / "second/later.ogg") << "through the sound fallback too";
    EXPECT_EQ(res.find("here.ogg"), dir / "first/here.ogg") << "a file that is there comes first";
    EXPECT_EQ(res.find("elsewhere/later.ogg"), std::nullopt) << "only the very path is expected";
}

// The rows fit one rule: take the largest variant at or below the scale, and if there is none, the
// smallest above it. Scale 3 gives @2x although @4x exists, and hd/only.png at scale 1 gives @2x.
TEST_F(ResourcesTest, ImageVariantByScaleWithFallback) {
    res.addRoot(dir / "root");
    for (const char* f :
         {"img/all.png", "img/all@2x.png", "img/all@4x.png", "img/two.png", "img/two@2x.png", "img/plain.png",
          "img.v2/dotted.png", "img.v2/dotted@2x.png", "hd/only@2x.png", "hd/only@4x.png", "uhd/only@4x.png"})
        add(f);
    // The dot in the directory img.v2 shows that the scale mark goes before the file's extension,
    // not at the first dot of the path.
    const struct {
        const char* rel;
        float scale;
        const char* want;  // nullptr: not found
    } cases[] = {
        {"img/all.png", 1, "img/all.png"},
        {"img/all.png", 1.5f, "img/all.png"},
        {"img/all.png", 2, "img/all@2x.png"},
        {"img/all.png", 3, "img/all@2x.png"},
        {"img/all.png", 4, "img/all@4x.png"},
        {"img/two.png", 4, "img/two@2x.png"},
        {"img/plain.png", 4, "img/plain.png"},
        {"img.v2/dotted.png", 2, "img.v2/dotted@2x.png"},
        {"img/missing.png", 2, nullptr},
        // Only variants shipped: below their scale the nearest one still serves.
        {"hd/only.png", 1, "hd/only@2x.png"},
        {"hd/only.png", 4, "hd/only@4x.png"},
        {"uhd/only.png", 1, "uhd/only@4x.png"},
        {"uhd/only.png", 2, "uhd/only@4x.png"},
    };
    for (const auto& c : cases) {
        // One Resources serves all rows, so an answer remembered from an earlier scale would fail
        // the next row for the same name.
        res.imageScale = c.scale;
        auto got = res.findImage(c.rel);
        if (c.want)
            EXPECT_EQ(got, std::filesystem::path(file(c.want))) << c.rel << " at " << c.scale;
        else
            EXPECT_EQ(got, std::nullopt) << c.rel;
    }
}

// The fallback starts only when the mp3 itself is missing. Sound d has both substitutes and takes
// the ogg; e has none and gives nothing.
TEST_F(ResourcesTest, Mp3FallsBackToOggThenWav) {
    res.addRoot(dir / "root");
    for (const char* f : {"snd/a.mp3", "snd/b.ogg", "snd/c.wav", "snd/d.ogg", "snd/d.wav"}) add(f);
    const struct {
        const char* rel;
        const char* want;
    } cases[] = {{"snd/a.mp3", "snd/a.mp3"},
                 {"snd/b.mp3", "snd/b.ogg"},
                 {"snd/c.mp3", "snd/c.wav"},
                 {"snd/d.mp3", "snd/d.ogg"},
                 {"snd/e.mp3", nullptr}};
    for (const auto& c : cases) {
        auto got = res.findSound(c.rel);
        if (c.want)
            EXPECT_EQ(got, std::filesystem::path(file(c.want))) << c.rel;
        else
            EXPECT_EQ(got, std::nullopt) << c.rel;
    }
}

TEST_F(ResourcesTest, ImageSizeFromPngAndJpegHeaders) {
    // 70000 does not fit in 16 bits, so it shows that a PNG width is read in full. Cutting at 20
    // bytes leaves signature, chunk length, type and width (8 + 4 + 4 + 4) but no height.
    const struct {
        const char* what;
        std::string bytes;
        std::optional<PixelSize> want;
    } cases[] = {
        {"png", pngHeader(640, 1136), PixelSize{640, 1136}},
        {"big png", pngHeader(70000, 3), PixelSize{70000, 3}},
        {"baseline jpeg", jpeg(1280, 720), PixelSize{1280, 720}},
        // A Huffman table (0xC4) sits in the SOF marker range but is no frame.
        {"progressive jpeg after a table", jpeg(300, 200, 0xC2, segment(0xC4, std::string(20, '\0'))),
         PixelSize{300, 200}},
        {"jpeg with padding before a marker", jpeg(17, 9, 0xC0, std::string("\xFF\xFF", 2)), PixelSize{17, 9}},
        {"truncated png", pngHeader(64, 64).substr(0, 20), std::nullopt},
        {"jpeg without a frame", jpegStart() + segment(0xC4, std::string(20, '\0')), std::nullopt},
        {"text", "just some text, long enough to read", std::nullopt},
    };
    for (const auto& c : cases) {
        // The same neutral name is used for each row, so the format has to be told from the bytes.
        auto p = dir.write("img.bin", c.bytes);
        auto got = readImageSize(p);
        // Both sides must agree on whether there is a size before either is dereferenced below.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->width, c.want->width) << c.what;
            EXPECT_EQ(got->height, c.want->height) << c.what;
        }
    }
}

TEST_F(ResourcesTest, ImageSizeIsInContentUnitsEvenWhenOnlyAVariantExists) {
    res.addRoot(dir / "root");
    add("a.png", pngHeader(50, 20));
    add("a@2x.png", pngHeader(100, 40));
    add("hd@2x.png", pngHeader(100, 40));
    // JPEG bytes under a .png name: the size still has to come out right.
    add("uhd@4x.png", jpeg(400, 160));
    res.imageScale = 2;
    const struct {
        const char* rel;
        int w, h;
    } cases[] = {{"a.png", 50, 20}, {"hd.png", 50, 20}, {"uhd.png", 100, 40}};
    for (const auto& c : cases) {
        auto s = res.imageSize(c.rel);
        ASSERT_TRUE(s) << c.rel;
        EXPECT_EQ(s->width, c.w) << c.rel;
        EXPECT_EQ(s->height, c.h) << c.rel;
    }
    EXPECT_EQ(res.imageSize("none.png").has_value(), false);
}

// Sizes are kept once read, yet a root put in front since serves its own,
// and a file absent at first is found once it is there.
TEST_F(ResourcesTest, ImageSizesKeptOnceReadFollowNewRootsAndLateFiles) {
    res.addRoot(dir / "root");
    add("a.png", pngHeader(50, 20));
    ASSERT_EQ(res.imageSize("a.png")->width, 50);
    dir.write("front/a.png", pngHeader(70, 30));
    res.prependRoot(dir / "front");
    EXPECT_EQ(res.imageSize("a.png")->width, 70) << "the front root's file";
    EXPECT_FALSE(res.imageSize("late.png"));
    add("late.png", pngHeader(9, 9));
    ASSERT_TRUE(res.imageSize("late.png")) << "an absence is not kept";
    EXPECT_EQ(res.imageSize("late.png")->height, 9);
}

// Works on the project's own data directory instead of scratch files, so it fails when a font is
// removed or renamed there.
TEST_F(ResourcesTest, BundledFontsAndTheirAlias) {
    res.addRoot(VZ_SOURCE_DATA_DIR);
    auto alias = res.findFont("ManMachineBB_bolditalic.ttf");
    ASSERT_TRUE(alias) << "the alias must point at a font we ship";
    EXPECT_EQ(alias->filename(), "ChakraPetch-BoldItalic.ttf");
    EXPECT_TRUE(std::filesystem::is_regular_file(*alias));
    auto plain = res.findFont("Rubik-Regular.ttf");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->filename(), "Rubik-Regular.ttf");
    EXPECT_EQ(res.findFont("NoSuchFont.ttf"), std::nullopt);
    // The same font was found by its plain name above; a name that climbs with two dots is refused
    // for fonts too.
    EXPECT_EQ(res.findFont("../fonts/Rubik-Regular.ttf"), std::nullopt);
}

TEST_F(ResourcesTest, MissingResourceIsWarnedAboutOnce) {
    log->clear();
    res.warnMissing("images/gone.png");
    res.warnMissing("images/gone.png");
    res.warnMissing("images/other.png");
    int gone = 0;
    // Adds 0 or 1 per line. A plain contains check could not tell one warning from two.
    for (const auto& l : log->lines()) gone += l.find("images/gone.png") != std::string::npos;
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(log->contains("images/other.png"));
}

}  // namespace
}  // namespace vz::test
