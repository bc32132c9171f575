#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define HOBNOOK_JSON_SCAN_AVX2 1
#endif

namespace Hobnook::Save {

// Whole words or vector blocks at a time through the stretches of JSON text
// that need no attention. The word tests are the usual word-at-a-time ones:
// a borrow can only raise a false alarm above a real hit, and any alarm just
// sends the caller to its byte-by-byte path, so they never skip a byte that
// matters. The finds give the exact first position the byte rule picks.
class JsonByteScan {
public:
    static constexpr std::size_t WordSize = sizeof(std::uint64_t);

    static std::uint64_t LoadWord(std::string_view text, std::size_t position) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + position, WordSize);
        return word;
    }

    // Some byte is a control character, '"' or '\'.
    static bool HasQuoteBackslashOrControl(std::uint64_t word) {
        const std::uint64_t quote = word ^ (Ones * '"');
        const std::uint64_t backslash = word ^ (Ones * '\\');
        const std::uint64_t belowSpace = (word - Ones * 0x20) & ~word;
        const std::uint64_t isQuote = (quote - Ones) & ~quote;
        const std::uint64_t isBackslash = (backslash - Ones) & ~backslash;
        return ((belowSpace | isQuote | isBackslash) & Highs) != 0;
    }

    static bool HasNonAscii(std::uint64_t word) { return (word & Highs) != 0; }

    // The first position at or after from holding a control character, '"'
    // or '\'; the text's size when there is none. Sixteen bytes at a time.
    static std::size_t FindQuoteBackslashOrControl(std::string_view text, std::size_t from) {
        std::size_t position = from;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i lastControl = _mm_set1_epi8(0x1F);
        for (; position + BlockSize <= text.size(); position += BlockSize) {
            const __m128i block = LoadBlock(text, position);
            const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block);
            const __m128i special =
                _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
            if (const int mask = _mm_movemask_epi8(special); mask != 0) {
                return position + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
        }
#endif
        for (; position < text.size(); ++position) {
            const auto c = static_cast<unsigned char>(text[position]);
            if (c < 0x20 || c == '"' || c == '\\') {
                return position;
            }
        }
        return text.size();
    }

    // The first position at or after from holding a byte a JSON string's
    // plain run stops at: a control character, '"', '\', or a byte of 0x80
    // or above (the start of a sequence to check); the text's size when none.
    // Thirty-two bytes at a time where the processor has AVX2.
    static std::size_t FindStringSpecial(std::string_view text, std::size_t from) {
#if defined(HOBNOOK_JSON_SCAN_AVX2)
        if (HasAvx2()) {
            return FindStringSpecialAvx2(text, from);
        }
#endif
        return FindStringSpecialSse2(text, from);
    }

#if defined(HOBNOOK_JSON_SCAN_AVX2)
    static bool HasAvx2() {
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
    }

    // Only where HasAvx2.
    __attribute__((target("avx2"))) static std::size_t FindStringSpecialAvx2(std::string_view text,
                                                                             std::size_t from) {
        std::size_t position = from;
        constexpr std::size_t Wide = 32;
        for (; position + 2 * Wide <= text.size(); position += 2 * Wide) {
            const __m256i first = StringSpecialBytesAvx2(text.data() + position);
            const __m256i second = StringSpecialBytesAvx2(text.data() + position + Wide);
            if (_mm256_movemask_epi8(_mm256_or_si256(first, second)) != 0) {
                const std::uint64_t mask =
                    static_cast<std::uint32_t>(_mm256_movemask_epi8(first)) |
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(second))) << 32);
                return position + static_cast<std::size_t>(__builtin_ctzll(mask));
            }
        }
        for (; position + Wide <= text.size(); position += Wide) {
            if (const int mask = _mm256_movemask_epi8(StringSpecialBytesAvx2(text.data() + position)); mask != 0) {
                return position + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
        }
        return FindStringSpecialSse2(text, position);
    }

    // All ones in every byte of the 32 at data that FindStringSpecial stops at.
    __attribute__((target("avx2"))) static __m256i StringSpecialBytesAvx2(const char* data) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
        // Below 0x20 as signed bytes: the control characters and every byte of 0x80 and above.
        const __m256i lowOrHigh = _mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), block);
        const __m256i quote = _mm256_cmpeq_epi8(block, _mm256_set1_epi8('"'));
        const __m256i backslash = _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\\'));
        return _mm256_or_si256(lowOrHigh, _mm256_or_si256(quote, backslash));
    }
#endif

    static std::size_t FindStringSpecialSse2(std::string_view text, std::size_t from) {
        std::size_t position = from;
#if defined(__SSE2__)
        // Four blocks a round: the long plain runs of a save cost one test per 64 bytes.
        for (; position + 4 * BlockSize <= text.size(); position += 4 * BlockSize) {
            const __m128i first = StringSpecialBytes(LoadBlock(text, position));
            const __m128i second = StringSpecialBytes(LoadBlock(text, position + BlockSize));
            const __m128i third = StringSpecialBytes(LoadBlock(text, position + 2 * BlockSize));
            const __m128i fourth = StringSpecialBytes(LoadBlock(text, position + 3 * BlockSize));
            const __m128i any = _mm_or_si128(_mm_or_si128(first, second), _mm_or_si128(third, fourth));
            if (_mm_movemask_epi8(any) != 0) {
                const std::uint64_t mask = Mask(first) | (Mask(second) << 16) | (Mask(third) << 32) |
                                           (Mask(fourth) << 48);
                return position + static_cast<std::size_t>(__builtin_ctzll(mask));
            }
        }
        for (; position + BlockSize <= text.size(); position += BlockSize) {
            if (const int mask = _mm_movemask_epi8(StringSpecialBytes(LoadBlock(text, position))); mask != 0) {
                return position + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
        }
#endif
        for (; position < text.size(); ++position) {
            const auto c = static_cast<unsigned char>(text[position]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
                return position;
            }
        }
        return text.size();
    }

    // The first position at or after from holding a byte of 0x80 or above; the text's size when none.
    static std::size_t FindNonAscii(std::string_view text, std::size_t from) {
        std::size_t position = from;
#if defined(__SSE2__)
        for (; position + BlockSize <= text.size(); position += BlockSize) {
            if (const int mask = _mm_movemask_epi8(LoadBlock(text, position)); mask != 0) {
                return position + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
        }
#endif
        for (; position < text.size(); ++position) {
            if (static_cast<unsigned char>(text[position]) >= 0x80) {
                return position;
            }
        }
        return text.size();
    }

private:
#if defined(__SSE2__)
    static constexpr std::size_t BlockSize = 16;
    static __m128i LoadBlock(std::string_view text, std::size_t position) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
    }
    // All ones in every byte that is below 0x20 or 0x80 and above (both are
    // below 0x20 as signed bytes), '"' or '\'.
    static __m128i StringSpecialBytes(__m128i block) {
        const __m128i lowOrHigh = _mm_cmplt_epi8(block, _mm_set1_epi8(0x20));
        const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
        const __m128i backslash = _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'));
        return _mm_or_si128(lowOrHigh, _mm_or_si128(quote, backslash));
    }
    static std::uint64_t Mask(__m128i special) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(special)));
    }
#endif
    static constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    static constexpr std::uint64_t Highs = 0x8080808080808080ULL;
};

}  // namespace Hobnook::Save
