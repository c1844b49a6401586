// A set of bits named by one enumeration, so that flags of different words cannot be mixed up.
//
//     enum class DocFlag : uint16_t { Modified = 0x0001, Untitled = 0x0002 };
//     FlagSet<DocFlag> flags{DocFlag::Modified, DocFlag::Untitled};
//
// The set is exactly as wide as the enumeration, and keeps bits without a name, as stored words need.
#pragma once

#include <concepts>
#include <type_traits>

template <typename Flag>
class FlagSet {
public:
    using Word = std::make_unsigned_t<std::underlying_type_t<Flag>>;

    constexpr FlagSet() = default;

    template <std::same_as<Flag>... More>
    constexpr FlagSet(Flag first, More... more) : bits_((static_cast<Word>(first) | ... | static_cast<Word>(more))) {}

    static constexpr FlagSet FromBits(Word bits) {
        FlagSet set;
        set.bits_ = bits;
        return set;
    }

    constexpr Word Bits() const { return bits_; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool Has(Flag flag) const { return HasAny(flag); }
    constexpr bool HasAny(FlagSet flags) const { return (bits_ & flags.bits_) != 0; }
    constexpr bool HasAll(FlagSet flags) const { return (bits_ & flags.bits_) == flags.bits_; }

    constexpr void Set(FlagSet flags) { bits_ |= flags.bits_; }
    constexpr void Clear(FlagSet flags) { bits_ &= static_cast<Word>(~flags.bits_); }
    constexpr void Toggle(FlagSet flags) { bits_ ^= flags.bits_; }
    constexpr void Assign(FlagSet flags, bool on) { on ? Set(flags) : Clear(flags); }

    constexpr FlagSet Without(FlagSet flags) const { return FromBits(bits_ & static_cast<Word>(~flags.bits_)); }
    constexpr FlagSet operator|(FlagSet flags) const { return FromBits(bits_ | flags.bits_); }
    constexpr FlagSet operator&(FlagSet flags) const { return FromBits(bits_ & flags.bits_); }
    constexpr bool operator==(const FlagSet&) const = default;

private:
    Word bits_ = 0;
};
