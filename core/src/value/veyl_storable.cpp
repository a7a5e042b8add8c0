#include "veyl_storable.h"

#include "veyl_value.h"

#include "errors/errors.h"

#include <QStringList>

#include <vector>

namespace veyl::storable {

namespace {

int varintSize(quint64 v)
{
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

// The UTF-8 length of the text; -1 when it holds an unpaired surrogate.
qint64 utf8Size(QStringView text)
{
    qint64 n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 == size || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return -1;
            n += 4;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return -1;
        } else {
            n += 3;
        }
    }
    return n;
}

const QString kTooDeep = QStringLiteral("Dokument zu tief verschachtelt");
const QString kTooManyFields = QStringLiteral("Dokument hat zu viele Felder");
const QString kTooLarge = QStringLiteral("Dokument ist zu groß");
const QString kNotUnicode = QStringLiteral("Text ist kein gültiges Unicode");

// One map or list on the way down, and the next of its values to visit.
struct Frame {
    const VeylMap* map = nullptr;
    const VeylList* list = nullptr;
    size_t next = 0;
    int depth = 0; // of the values inside
};

// Walks the document with its own stack, so no nesting can exhaust the
// thread's; counts and sizes as it goes and fails at the first excess. With
// `refuse` off it only measures.
class Walk {
public:
    explicit Walk(bool refuse) : m_refuse(refuse) {}

    qint64 run(const VeylMap& document)
    {
        m_bytes = 1; // the format byte
        enterMap(document, 1);
        while (!m_stack.empty()) {
            Frame& frame = m_stack.back();
            if (frame.map) {
                if (frame.next == frame.map->entries().size()) {
                    m_stack.pop_back();
                    continue;
                }
                const VeylMap::Entry& entry = frame.map->entries()[frame.next++];
                if (entry.second.isDelete())
                    continue;
                const qint64 keyBytes = utf8Size(entry.first);
                if (keyBytes < 0)
                    fail(kNotUnicode);
                add(varintSize(quint64(keyBytes) << 1) + keyBytes);
                visit(entry.second, frame.depth);
            } else {
                if (frame.next == frame.list->size()) {
                    m_stack.pop_back();
                    continue;
                }
                const VeylValue& item = (*frame.list)[frame.next++];
                visit(item, frame.depth);
            }
        }
        return m_bytes;
    }

private:
    void visit(const VeylValue& value, int depth)
    {
        if (++m_fields > kMaxFields && m_refuse)
            fail(kTooManyFields);
        switch (value.kind()) {
        case VeylValue::Kind::Null:
        case VeylValue::Kind::Bool:
        case VeylValue::Kind::Delete:
            add(1);
            return;
        case VeylValue::Kind::Int:
            add(1 + varintSize(zigzag(value.toInt())));
            return;
        case VeylValue::Kind::Double:
            add(9);
            return;
        case VeylValue::Kind::Text:
            addText(value.toText());
            return;
        case VeylValue::Kind::Bytes: {
            const qint64 n = value.toBytes().size();
            add(1 + varintSize(quint64(n)) + n);
            return;
        }
        case VeylValue::Kind::Timestamp:
            add(1 + varintSize(zigzag(value.toTimestamp()->microsecondsSinceEpoch())));
            return;
        case VeylValue::Kind::ServerTime:
            add(1 + varintSize(zigzag(DateTime::now().microsecondsSinceEpoch())));
            return;
        case VeylValue::Kind::GeoPoint:
            add(17);
            return;
        case VeylValue::Kind::Reference:
            addText(value.toReference().path);
            return;
        case VeylValue::Kind::List: {
            const VeylList& list = value.toList();
            add(1 + varintSize(list.size()));
            if (!list.empty()) {
                checkDepth(depth + 1);
                m_stack.push_back(Frame{nullptr, &list, 0, depth + 1});
            }
            return;
        }
        case VeylValue::Kind::Map:
            add(1);
            enterMap(value.toMap(), depth + 1);
            return;
        }
    }

    void enterMap(const VeylMap& map, int depth)
    {
        add(varintSize(quint64(map.size())));
        if (map.isEmpty())
            return;
        checkDepth(depth);
        m_stack.push_back(Frame{&map, nullptr, 0, depth});
    }

    void addText(const QString& text)
    {
        const qint64 n = utf8Size(text);
        if (n < 0)
            fail(kNotUnicode);
        add(1 + varintSize(quint64(n)) + n);
    }

    void add(qint64 bytes)
    {
        m_bytes += bytes;
        if (m_bytes > kMaxBytes && m_refuse)
            fail(kTooLarge);
    }

    void checkDepth(int depth)
    {
        if (depth > kMaxDepth && m_refuse)
            fail(kTooDeep);
    }

    // The dotted path of the value being visited: map keys, list positions
    // in brackets.
    QString fieldPath() const
    {
        QString path;
        for (const Frame& frame : m_stack) {
            if (frame.next == 0)
                continue;
            if (frame.map) {
                if (!path.isEmpty())
                    path += u'.';
                path += frame.map->entries()[frame.next - 1].first;
            } else {
                path += u'[' + QString::number(frame.next - 1) + u']';
            }
        }
        return path;
    }

    [[noreturn]] void fail(const QString& message) const
    {
        throw ArgumentError(message, QStringLiteral("field"), fieldPath());
    }

    const bool m_refuse;
    std::vector<Frame> m_stack;
    qint64 m_bytes = 0;
    qint64 m_fields = 0;
};

} // namespace

bool hasUnpairedSurrogate(QStringView text)
{
    return utf8Size(text) < 0;
}

qint64 encodedSize(const VeylMap& document)
{
    return Walk(false).run(document);
}

void check(const VeylMap& document)
{
    Walk(true).run(document);
}

void checkPath(const QString& path)
{
    if (hasUnpairedSurrogate(path))
        throw ArgumentError(QStringLiteral("Kein Dokumentpfadstück"), QStringLiteral("documentPath"), path);
}

} // namespace veyl::storable
