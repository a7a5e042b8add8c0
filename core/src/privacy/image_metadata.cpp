#include "privacy/image_metadata.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::ImageMetadata {

namespace {

using Segment = std::pair<qsizetype, qsizetype>; // start, end (exclusive)
using SegmentCallback = std::function<void(quint8 code, qsizetype start, qsizetype end)>;

constexpr quint8 kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

quint8 byteAt(const QByteArray& bytes, qsizetype i) { return quint8(bytes.at(i)); }

quint32 be16(const QByteArray& bytes, qsizetype i) { return (quint32(byteAt(bytes, i)) << 8) | byteAt(bytes, i + 1); }

quint32 be32(const QByteArray& bytes, qsizetype i) { return (be16(bytes, i) << 16) | be16(bytes, i + 2); }

quint32 read16(const QByteArray& bytes, qsizetype i, bool littleEndian)
{
    return littleEndian ? (quint32(byteAt(bytes, i + 1)) << 8) | byteAt(bytes, i) : be16(bytes, i);
}

quint32 read32(const QByteArray& bytes, qsizetype i, bool littleEndian)
{
    return littleEndian ? (read16(bytes, i + 2, true) << 16) | read16(bytes, i, true) : be32(bytes, i);
}

bool isJpeg(const QByteArray& bytes) { return bytes.size() > 4 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8; }

bool isPng(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (byteAt(bytes, i) != kPngSignature[i])
            return false;
    return true;
}

// Walks the header segments after the start-of-image marker; gives the
// offset of the scan (or end-of-image) marker, or none for a damaged header.
std::optional<qsizetype> segments(const QByteArray& bytes, const SegmentCallback& each)
{
    const qsizetype size = bytes.size();
    qsizetype p = 2;
    while (p + 4 <= size) {
        if (byteAt(bytes, p) != 0xFF)
            return std::nullopt;
        const quint8 code = byteAt(bytes, p + 1);
        if (code == 0xFF) {
            p += 1;
            continue;
        }
        if (code == 0xDA || code == 0xD9)
            return p;
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            each(code, p, p + 2);
            p += 2;
            continue;
        }
        const quint32 length = be16(bytes, p + 2);
        if (length < 2)
            return std::nullopt;
        const qsizetype end = p + 2 + qsizetype(length);
        if (end > size)
            return std::nullopt;
        each(code, p, end);
        p = end;
    }
    return std::nullopt;
}

bool keep(const QByteArray& bytes, quint8 code, qsizetype start)
{
    if (code == 0xE1 || (code >= 0xE3 && code <= 0xED) || code == 0xEF || code == 0xFE)
        return false;
    if (code == 0xE2) {
        // Only an embedded colour profile: it changes the colours shown.
        static constexpr char kIcc[] = "ICC_PROFILE";
        if (bytes.size() < start + 15)
            return false;
        return bytes.mid(start + 4, 11) == QByteArray::fromRawData(kIcc, 11);
    }
    return true;
}

std::optional<int> orientation(const QByteArray& bytes)
{
    std::optional<int> found;
    segments(bytes, [&](quint8 code, qsizetype start, qsizetype end) {
        if (found || code != 0xE1)
            return;
        if (end < start + 18 || bytes.mid(start + 4, 4) != "Exif")
            return;
        const qsizetype t = start + 10;
        bool littleEndian;
        if (bytes.at(t) == 'I' && bytes.at(t + 1) == 'I')
            littleEndian = true;
        else if (bytes.at(t) == 'M' && bytes.at(t + 1) == 'M')
            littleEndian = false;
        else
            return;
        const qsizetype d = t + qsizetype(read32(bytes, start + 14, littleEndian));
        if (end < d + 2)
            return;
        const quint32 n = read16(bytes, d, littleEndian);
        for (quint32 i = 0; i < n; ++i) {
            const qsizetype e = d + 2 + 12 * qsizetype(i);
            if (end < e + 12)
                return;
            if (read16(bytes, e, littleEndian) == 0x0112) {
                const quint32 value = read16(bytes, e + 8, littleEndian);
                if (value >= 1 && value <= 8)
                    found = int(value);
                else
                    found = 0; // a value out of range ends the search: no orientation
                return;
            }
        }
    });
    if (found && *found == 0)
        return std::nullopt;
    return found;
}

QByteArray orientationApp1(int o)
{
    static constexpr quint8 kBlock[36] = {
        0xFF, 0xE1, 0x00, 0x22,                         // APP1, length 34
        'E',  'x',  'i',  'f',  0x00, 0x00,             // EXIF identifier
        'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, // TIFF header, first directory at 8
        0x00, 0x01,                                     // one entry
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, // orientation, 16-bit, count 1
        0x00, 0x00, 0x00, 0x00,                         // value (low byte set below)
        0x00, 0x00, 0x00, 0x00,                         // no next directory
    };
    QByteArray block(reinterpret_cast<const char*>(kBlock), sizeof kBlock);
    block[29] = char(quint8(o & 0xFF));
    return block;
}

std::optional<QByteArray> jpeg(const QByteArray& bytes)
{
    std::vector<std::pair<quint8, Segment>> kept;
    bool removed = false;
    const std::optional<qsizetype> scan = segments(bytes, [&](quint8 code, qsizetype start, qsizetype end) {
        if (keep(bytes, code, start))
            kept.push_back({code, {start, end}});
        else
            removed = true;
    });
    if (!scan || !removed)
        return std::nullopt;
    const std::optional<int> o = orientation(bytes);
    const bool carry = o && *o != 1;

    QByteArray out;
    out.reserve(bytes.size());
    out.append(bytes.constData(), 2);
    bool inserted = false;
    for (const auto& [code, segment] : kept) {
        out.append(bytes.constData() + segment.first, segment.second - segment.first);
        if (code == 0xE0 && carry && !inserted) {
            out.append(orientationApp1(*o));
            inserted = true;
        }
    }
    if (carry && !inserted)
        out.insert(2, orientationApp1(*o));
    out.append(bytes.constData() + *scan, bytes.size() - *scan);
    return out;
}

std::optional<QByteArray> png(const QByteArray& bytes)
{
    QByteArray out(bytes.constData(), 8);
    bool removed = false;
    const qsizetype size = bytes.size();
    qsizetype p = 8;
    while (p + 12 <= size) {
        const quint32 length = be32(bytes, p);
        // Compared in 64 bits: a lying length never wraps around.
        if (qint64(p) + 12 + qint64(length) > qint64(size))
            return std::nullopt;
        const qsizetype end = p + 12 + qsizetype(length);
        const QByteArray type = bytes.mid(p + 4, 4);
        if (type == "eXIf" || type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME") {
            removed = true;
        } else {
            out.append(bytes.constData() + p, end - p);
            if (type == "IEND")
                break;
        }
        p = end;
    }
    if (!removed)
        return std::nullopt;
    return out;
}

} // namespace

QByteArray strip(const QByteArray& bytes)
{
    std::optional<QByteArray> result;
    if (isJpeg(bytes))
        result = jpeg(bytes);
    else if (isPng(bytes))
        result = png(bytes);
    return result ? *result : bytes;
}

} // namespace veyl::ImageMetadata
