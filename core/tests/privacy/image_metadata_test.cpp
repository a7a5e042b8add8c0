#include "privacy/image_metadata.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <initializer_list>

namespace veyl {
namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(quint8(v)));
    return out;
}

// One header segment: marker, code, length (counting itself) and payload.
QByteArray segment(int code, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return bytesOf({0xFF, code, length >> 8, length & 0xFF}) + payload;
}

const QByteArray kSoi = bytesOf({0xFF, 0xD8});
const QByteArray kApp0 = segment(0xE0, QByteArray("JFIF\0\x01\x02\x00\x00\x01\x00\x01\x00\x00", 14));
const QByteArray kQuant = segment(0xDB, QByteArray(65, '\x01'));
const QByteArray kFrame = segment(0xC0, bytesOf({8, 0, 16, 0, 16, 1, 1, 0x11, 0}));
const QByteArray kComment = segment(0xFE, "taken by Anna Berg");
const QByteArray kScan = bytesOf({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34, 0xFF, 0x00, 0x56, 0xFF, 0xD9});

// An EXIF block whose first directory holds a camera tag, then the orientation.
QByteArray exif(int orientation, bool littleEndian = false)
{
    auto u16 = [&](int v) { return littleEndian ? bytesOf({v & 0xFF, v >> 8}) : bytesOf({v >> 8, v & 0xFF}); };
    auto u32 = [&](int v) { return littleEndian ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    QByteArray tiff = littleEndian ? QByteArray("II") : QByteArray("MM");
    tiff += u16(42) + u32(8) + u16(2);
    tiff += u16(0x010F) + u16(2) + u32(4) + QByteArray("Cam", 4);      // Make
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0); // Orientation
    tiff += u32(0);
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

const QByteArray kXmp = segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta>GPS 52.5</x:xmpmeta>");
const QByteArray kIcc = segment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01profile", 21));
const QByteArray kMpf = segment(0xE2, QByteArray("MPF\0\x4D\x4D\x00\x2A\x00\x00\x00\x08", 12));
const QByteArray kAdobe = segment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\x01", 12));

QByteArray orientationBlock(int o)
{
    return bytesOf({0xFF, 0xE1, 0x00, 0x22}) + QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25) +
           bytesOf({o, 0, 0, 0, 0, 0, 0});
}

struct JpegCase {
    const char* name;
    QByteArray input;
    QByteArray expected; // empty: the input itself comes back
};

const JpegCase kJpegCases[] = {
    {"app0_exif_with_orientation_6_and_comment", kSoi + kApp0 + exif(6) + kComment + kQuant + kFrame + kScan,
     kSoi + kApp0 + orientationBlock(6) + kQuant + kFrame + kScan},
    {"without_app0_the_orientation_block_follows_the_start_marker", kSoi + exif(6) + kQuant + kFrame + kScan,
     kSoi + orientationBlock(6) + kQuant + kFrame + kScan},
    {"orientation_1_writes_no_block", kSoi + kApp0 + exif(1) + kQuant + kFrame + kScan, kSoi + kApp0 + kQuant + kFrame + kScan},
    {"xmp_without_orientation_writes_no_block", kSoi + kApp0 + kXmp + kQuant + kFrame + kScan, kSoi + kApp0 + kQuant + kFrame + kScan},
    {"little_endian_orientation_8", kSoi + kApp0 + exif(8, true) + kScan, kSoi + kApp0 + orientationBlock(8) + kScan},
    {"orientation_9_is_ignored", kSoi + kApp0 + exif(9) + kScan, kSoi + kApp0 + kScan},
    {"icc_profile_kept_multi_picture_index_removed", kSoi + kApp0 + kIcc + kMpf + kFrame + kScan, kSoi + kApp0 + kIcc + kFrame + kScan},
    {"adobe_app14_and_restart_markers_kept", kSoi + kAdobe + bytesOf({0xFF, 0xD0}) + kComment + kScan,
     kSoi + kAdobe + bytesOf({0xFF, 0xD0}) + kScan},
    {"fill_bytes_between_segments_are_dropped", kSoi + bytesOf({0xFF, 0xFF}) + kApp0 + kComment + kScan, kSoi + kApp0 + kScan},
    {"only_app0_and_frame_headers_come_back_unchanged", kSoi + kApp0 + kQuant + kFrame + kScan, {}},
    {"four_byte_buffer_is_no_jpeg", bytesOf({0xFF, 0xD8, 0xFF, 0xD9}), {}},
    {"truncated_segment_length_leaves_the_file_alone", kSoi + kApp0 + kComment.left(4) + QByteArray("ab"), {}},
    {"segment_length_below_two_leaves_the_file_alone", kSoi + kComment + bytesOf({0xFF, 0xE0, 0x00, 0x01}) + kScan, {}},
    {"header_without_a_scan_leaves_the_file_alone", kSoi + kApp0 + kComment, {}},
    {"garbage_where_a_marker_belongs_leaves_the_file_alone", kSoi + kComment + QByteArray("xyzw") + kScan, {}},
    {"exif_directory_offset_past_the_segment_gives_no_orientation",
     kSoi + kApp0 + segment(0xE1, QByteArray("Exif\0\0MM\0\x2A\x7F\xFF\xFF\xFF\0\0", 16)) + kScan, kSoi + kApp0 + kScan},
    {"exif_entry_count_past_the_segment_gives_no_orientation",
     kSoi + kApp0 + segment(0xE1, QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08\xFF\xFF\0\0", 18)) + kScan, kSoi + kApp0 + kScan},
};

class ImageMetadataJpegTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(ImageMetadataJpegTest, strips_as_expected)
{
    const JpegCase& c = GetParam();
    const QByteArray result = ImageMetadata::strip(c.input);
    if (c.expected.isEmpty()) {
        EXPECT_TRUE(result.isSharedWith(c.input)) << "the input itself must come back";
    } else {
        EXPECT_FALSE(result.isSharedWith(c.input));
        EXPECT_EQ(result.toHex(' '), c.expected.toHex(' '));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ImageMetadataJpegTest, ::testing::ValuesIn(kJpegCases), testing::RowName());

// One PNG chunk with a CRC that is only carried along, never checked.
QByteArray chunk(const char* type, const QByteArray& data)
{
    const quint32 n = quint32(data.size());
    return bytesOf({int(n >> 24), int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF)}) + QByteArray(type, 4) + data +
           bytesOf({0xDE, 0xAD, 0xBE, 0xEF});
}

const QByteArray kPngSig = bytesOf({137, 80, 78, 71, 13, 10, 26, 10});
const QByteArray kIhdr = chunk("IHDR", QByteArray(13, '\x02'));
const QByteArray kIdat = chunk("IDAT", QByteArray("compressed"));
const QByteArray kIend = chunk("IEND", {});

const JpegCase kPngCases[] = {
    {"text_and_time_removed_other_chunks_kept_with_their_crc",
     kPngSig + kIhdr + chunk("tEXt", "Author\0Anna") + chunk("gAMA", "abcd") + kIdat + chunk("tIME", "1234567") + kIend,
     kPngSig + kIhdr + chunk("gAMA", "abcd") + kIdat + kIend},
    {"exif_ztxt_itxt_removed_and_trailing_bytes_dropped",
     kPngSig + kIhdr + chunk("eXIf", "MM") + chunk("zTXt", "c") + chunk("iTXt", "i") + kIdat + kIend + QByteArray("tail"),
     kPngSig + kIhdr + kIdat + kIend},
    {"only_ihdr_idat_iend_comes_back_unchanged", kPngSig + kIhdr + kIdat + kIend, {}},
    {"last_chunk_claiming_more_than_remains_leaves_the_file_alone",
     kPngSig + kIhdr + chunk("tEXt", "a") + kIdat.left(kIdat.size() - 3), {}},
    {"length_near_four_gigabytes_leaves_the_file_alone",
     kPngSig + chunk("tEXt", "a") + bytesOf({0xFF, 0xFF, 0xFF, 0xF8}) + QByteArray("IDATxxxxxxxx"), {}},
    {"signature_alone_is_returned_unchanged", kPngSig, {}},
    {"seven_bytes_are_no_png", kPngSig.left(7), {}},
};

class ImageMetadataPngTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(ImageMetadataPngTest, strips_as_expected)
{
    const JpegCase& c = GetParam();
    const QByteArray result = ImageMetadata::strip(c.input);
    if (c.expected.isEmpty()) {
        EXPECT_TRUE(result.isSharedWith(c.input)) << "the input itself must come back";
    } else {
        EXPECT_EQ(result.toHex(' '), c.expected.toHex(' '));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ImageMetadataPngTest, ::testing::ValuesIn(kPngCases), testing::RowName());

TEST(ImageMetadataTest, every_prefix_of_a_jpeg_with_metadata_is_safe)
{
    // A cut anywhere either keeps the file or gives a well-formed header;
    // under the sanitisers of the fuzz build this also proves no read past the end.
    const QByteArray full = kSoi + kApp0 + exif(6) + kComment + kQuant + kFrame + kScan;
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QByteArray cut = full.left(n);
        const QByteArray result = ImageMetadata::strip(cut);
        if (!result.isSharedWith(cut)) {
            EXPECT_TRUE(result.startsWith(kSoi)) << n;
        }
    }
}

} // namespace
} // namespace veyl
