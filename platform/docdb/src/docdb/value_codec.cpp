#include "value_codec.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace veyl::docdb::value_codec {

namespace {

constexpr char kFormat = 0x01;

enum Tag : quint8 {
    TagNull = 0x00,
    TagFalse = 0x01,
    TagTrue = 0x02,
    TagInt = 0x03,
    TagDouble = 0x04,
    TagText = 0x05,
    TagBytes = 0x06,
    TagTimestamp = 0x07,
    TagGeoPoint = 0x08,
    TagReference = 0x09,
    TagList = 0x0A,
    TagMap = 0x0B,
};

quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

class Writer {
public:
    Writer(QByteArray& out, KeyDictionary* keys) : m_out(out), m_keys(keys) {}

    void varint(quint64 v)
    {
        char buffer[10];
        int n = 0;
        while (v >= 0x80) {
            buffer[n++] = char((v & 0x7f) | 0x80);
            v >>= 7;
        }
        buffer[n++] = char(v);
        m_out.append(buffer, n);
    }

    void tag(Tag t) { m_out.append(char(t)); }

    void fixed64(quint64 v)
    {
        char buffer[8];
        for (int i = 0; i < 8; ++i)
            buffer[i] = char((v >> (8 * i)) & 0xff);
        m_out.append(buffer, 8);
    }

    void dbl(double d)
    {
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        fixed64(bits);
    }

    void text(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        varint(quint64(utf8.size()));
        m_out.append(utf8);
    }

    void value(const VeylValue& v, int depth)
    {
        switch (v.kind()) {
        case VeylValue::Kind::Null:
            tag(TagNull);
            return;
        case VeylValue::Kind::Bool:
            tag(v.toBool() ? TagTrue : TagFalse);
            return;
        case VeylValue::Kind::Int:
            tag(TagInt);
            varint(zigzag(v.toInt()));
            return;
        case VeylValue::Kind::Double:
            tag(TagDouble);
            dbl(v.toDouble());
            return;
        case VeylValue::Kind::Text:
            tag(TagText);
            text(v.toText());
            return;
        case VeylValue::Kind::Bytes: {
            tag(TagBytes);
            const QByteArray bytes = v.toBytes();
            varint(quint64(bytes.size()));
            m_out.append(bytes);
            return;
        }
        case VeylValue::Kind::Timestamp:
            tag(TagTimestamp);
            varint(zigzag(v.toTimestamp()->microsecondsSinceEpoch()));
            return;
        case VeylValue::Kind::GeoPoint:
            tag(TagGeoPoint);
            dbl(v.toGeoPoint().latitude);
            dbl(v.toGeoPoint().longitude);
            return;
        case VeylValue::Kind::Reference:
            tag(TagReference);
            text(v.toReference().path);
            return;
        case VeylValue::Kind::List: {
            if (depth >= kMaxDepth)
                throw EncodeError("nesting too deep");
            tag(TagList);
            const VeylList& list = v.toList();
            varint(quint64(list.size()));
            for (const VeylValue& item : list)
                value(item, depth + 1);
            return;
        }
        case VeylValue::Kind::Map:
            if (depth >= kMaxDepth)
                throw EncodeError("nesting too deep");
            tag(TagMap);
            map(v.toMap(), depth + 1);
            return;
        case VeylValue::Kind::ServerTime:
        case VeylValue::Kind::Delete:
            throw EncodeError("marker");
        }
        throw EncodeError("unknown kind");
    }

    // A key: an odd varint is a dictionary number (shifted), an even one
    // the length (shifted) of the key's own UTF-8 text.
    void key(const QString& k)
    {
        if (m_keys) {
            if (const std::optional<quint64> number = m_keys->numberFor(k)) {
                varint((*number << 1) | 1);
                return;
            }
        }
        const QByteArray utf8 = k.toUtf8();
        varint(quint64(utf8.size()) << 1);
        m_out.append(utf8);
    }

    void map(const VeylMap& m, int depth)
    {
        varint(quint64(m.size()));
        for (const auto& [k, v] : m) {
            key(k);
            value(v, depth);
        }
    }

private:
    QByteArray& m_out;
    KeyDictionary* m_keys;
};

// Keys repeat from document to document; sharing one QString per distinct
// key spares an allocation and a UTF-8 conversion for every field read.
class KeyCache {
public:
    QString get(const char* data, qsizetype size)
    {
        if (size > 64)
            return QString::fromUtf8(data, size);
        const QByteArray probe = QByteArray::fromRawData(data, size);
        auto it = m_keys.constFind(probe);
        if (it != m_keys.cend())
            return it.value();
        if (m_keys.size() > 4096)
            m_keys.clear();
        QString key = QString::fromUtf8(data, size);
        m_keys.insert(QByteArray(data, size), key);
        return key;
    }

private:
    QHash<QByteArray, QString> m_keys;
};

class Reader {
public:
    Reader(const char* data, qsizetype size, KeyDictionary* keys) : m_p(data), m_end(data + size), m_keys(keys) {}

    bool atEnd() const { return m_p == m_end; }

    quint8 byte()
    {
        need(1);
        return quint8(*m_p++);
    }

    quint64 varint()
    {
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const quint8 b = byte();
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        throw DecodeError("varint too long");
    }

    quint64 fixed64()
    {
        need(8);
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v |= quint64(quint8(m_p[i])) << (8 * i);
        m_p += 8;
        return v;
    }

    double dbl()
    {
        const quint64 bits = fixed64();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }

    qsizetype length()
    {
        const quint64 n = varint();
        if (n > quint64(m_end - m_p))
            throw DecodeError("length beyond end");
        return qsizetype(n);
    }

    QString text()
    {
        const qsizetype n = length();
        QString s = QString::fromUtf8(m_p, n);
        m_p += n;
        return s;
    }

    // Documents of one collection mostly share their top-level keys in the
    // same order: the key at the same place as in the last document is
    // reused without hashing.
    QString key(quint64 position, bool topLevel)
    {
        const quint64 tag = varint();
        if (tag & 1) {
            const QString* known = m_keys ? m_keys->keyFor(tag >> 1) : nullptr;
            if (!known)
                throw DecodeError("unknown key number");
            return *known;
        }
        if ((tag >> 1) > quint64(m_end - m_p))
            throw DecodeError("length beyond end");
        const qsizetype n = qsizetype(tag >> 1);
        if (topLevel && position < kRememberedPositions) {
            auto& slot = lastTopLevelKeys()[position];
            if (slot.first.size() == n && std::memcmp(slot.first.constData(), m_p, size_t(n)) == 0) {
                m_p += n;
                return slot.second;
            }
            QString s = keyCache().get(m_p, n);
            slot = {QByteArray(m_p, n), s};
            m_p += n;
            return s;
        }
        QString s = keyCache().get(m_p, n);
        m_p += n;
        return s;
    }

    VeylValue value(int depth)
    {
        switch (byte()) {
        case TagNull:
            return VeylValue();
        case TagFalse:
            return VeylValue(false);
        case TagTrue:
            return VeylValue(true);
        case TagInt:
            return VeylValue(unzigzag(varint()));
        case TagDouble:
            return VeylValue(dbl());
        case TagText:
            return VeylValue(text());
        case TagBytes: {
            const qsizetype n = length();
            QByteArray bytes(m_p, n);
            m_p += n;
            return VeylValue(std::move(bytes));
        }
        case TagTimestamp:
            return VeylValue(DateTime::fromMicrosecondsSinceEpoch(unzigzag(varint())));
        case TagGeoPoint: {
            const double latitude = dbl();
            const double longitude = dbl();
            return VeylValue(VeylGeoPoint{latitude, longitude});
        }
        case TagReference:
            return VeylValue(VeylReference{text()});
        case TagList: {
            if (depth >= kMaxDepth)
                throw DecodeError("nesting too deep");
            const quint64 n = varint();
            // Every item takes at least one byte.
            if (n > quint64(m_end - m_p))
                throw DecodeError("list longer than data");
            VeylList list;
            list.reserve(n);
            for (quint64 i = 0; i < n; ++i)
                list.push_back(value(depth + 1));
            return VeylValue(std::move(list));
        }
        case TagMap:
            if (depth >= kMaxDepth)
                throw DecodeError("nesting too deep");
            return VeylValue(map(depth + 1));
        default:
            throw DecodeError("unknown tag");
        }
    }

    VeylMap map(int depth)
    {
        const quint64 n = varint();
        if (n > quint64(m_end - m_p))
            throw DecodeError("map longer than data");
        VeylMap m;
        m.reserve(qsizetype(std::min<quint64>(n, 1024)));
        for (quint64 i = 0; i < n; ++i) {
            QString k = key(i, depth == 0);
            VeylValue v = depth == 0 && i < kRememberedPositions ? topLevelValue(i) : value(depth);
            m.insert(k, std::move(v));
            if (quint64(m.size()) != i + 1)
                throw DecodeError("duplicate key");
        }
        return m;
    }

private:
    static constexpr quint64 kRememberedPositions = 32;
    static constexpr qsizetype kRememberedTextBytes = 32;

    // Documents of one collection often hold the same short text at the same
    // place (a state, a kind, a tenant, the value a query asked for): a
    // top-level text equal to the last one at its place is shared instead of
    // converted and allocated again.
    VeylValue topLevelValue(quint64 position)
    {
        if (m_p == m_end || quint8(*m_p) != TagText)
            return value(0);
        ++m_p;
        const char* start = m_p;
        const qsizetype n = length();
        RememberedText& slot = lastTopLevelTexts()[position];
        if (slot.size == n && std::memcmp(slot.bytes, m_p, size_t(n)) == 0) {
            slot.misses = 0;
            m_p += n;
            return VeylValue(slot.text);
        }
        const char* bytes = m_p;
        m_p = start;
        QString s = text();
        // A place whose text keeps changing (names, numbers) is remembered
        // again only now and then.
        if (n <= kRememberedTextBytes && (slot.misses < 8 || slot.misses % 16 == 0)) {
            slot.size = n;
            std::memcpy(slot.bytes, bytes, size_t(n));
            slot.text = s;
        }
        ++slot.misses;
        return VeylValue(std::move(s));
    }

    struct RememberedText {
        qsizetype size = -1;
        quint32 misses = 0; // in a row
        char bytes[kRememberedTextBytes];
        QString text;
    };

    static std::vector<RememberedText>& lastTopLevelTexts()
    {
        thread_local std::vector<RememberedText> texts(kRememberedPositions);
        return texts;
    }

    static KeyCache& keyCache()
    {
        thread_local KeyCache cache;
        return cache;
    }

    static std::vector<std::pair<QByteArray, QString>>& lastTopLevelKeys()
    {
        thread_local std::vector<std::pair<QByteArray, QString>> keys(kRememberedPositions);
        return keys;
    }

    void need(qsizetype n)
    {
        if (m_end - m_p < n)
            throw DecodeError("unexpected end");
    }

    const char* m_p;
    const char* m_end;
    KeyDictionary* m_keys;
};

} // namespace

QByteArray encode(const VeylMap& document, KeyDictionary* keys)
{
    QByteArray out;
    out.reserve(64);
    out.append(kFormat);
    Writer(out, keys).map(document, 0);
    return out;
}

VeylMap decode(const char* data, qsizetype size, KeyDictionary* keys)
{
    Reader reader(data, size, keys);
    if (reader.byte() != quint8(kFormat))
        throw DecodeError("unknown format");
    VeylMap map = reader.map(0);
    if (!reader.atEnd())
        throw DecodeError("trailing bytes");
    return map;
}

} // namespace veyl::docdb::value_codec
