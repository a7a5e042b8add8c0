#pragma once

#include <cstdint>

namespace veyl::l10n {

// The generated, constant form of one language's texts. Every message is one
// or more variants (one for a plain text, one per form or case otherwise), and
// every variant a run of pieces: a literal slice of the text pool or one
// parameter. Kept as plain arrays so that thousands of texts cost data, not
// code.
struct MessagePiece {
    std::uint32_t offset; // into the pool; literal pieces only
    std::uint32_t length; // literal pieces only
    std::int32_t param;   // parameter position, or -1 for a literal
};

struct MessageVariant {
    std::uint32_t labelOffset; // form or case name in the pool; empty for plain texts
    std::uint32_t labelLength;
    std::uint32_t firstPiece;
    std::uint32_t pieceCount;
};

enum class MessageKind : std::uint8_t { Text, Plural, Select };

struct MessageEntry {
    std::uint32_t firstVariant;
    std::uint16_t variantCount;
    MessageKind kind;
    std::int8_t selector; // parameter position of the count or case value
};

struct LanguageTable {
    const char16_t* pool;
    const MessagePiece* pieces;
    const MessageVariant* variants;
    const MessageEntry* messages;
    int messageCount;
};

} // namespace veyl::l10n
