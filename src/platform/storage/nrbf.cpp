/*
 * Turns one flat class record into a binary message and back. Write appends the pieces front to
 * back through Out, and Read takes the same layout apart through In. In keeps its first error and
 * answers every later read with zero, so Read can make several reads in a row and test ok() only
 * before it relies on the results. Names, types and values lie in separate runs, so both sides
 * walk the members several times, always in declared order.
 */
#include "platform/storage/nrbf.h"

#include <cstring>

namespace tira::nrbf {
namespace {

// RecordTypeEnumeration and BinaryTypeEnumeration values of the message.
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryLibrary = 0x0C;
constexpr uint8_t kBinaryTypePrimitive = 0x00;

// Write uses these ids in both places where each occurs. Read accepts other numbers and asks only
// that the two places agree.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// The -1 is for codes outside the enum. Read refuses those while it reads the types, before it
// asks for any size.
int ValueSize(Primitive p) {
    switch (p) {
        case Primitive::Boolean:
            return 1;
        case Primitive::Int32:
        case Primitive::Single:
            return 4;
        case Primitive::Int64:
        case Primitive::Double:
            return 8;
    }
    return -1;
}

// Primitive has a fixed underlying type, so casting any byte to it is well defined and the switch
// does the filtering. A new primitive has to be added here, in ValueSize and in the value switches
// of Write and Read.
bool KnownPrimitive(uint8_t code) {
    switch (Primitive(code)) {
        case Primitive::Boolean:
        case Primitive::Double:
        case Primitive::Int32:
        case Primitive::Int64:
        case Primitive::Single:
            return true;
    }
    return false;
}

class Out {
public:
    std::string bytes;
    void U8(uint8_t v) { bytes.push_back(char(v)); }
    void Raw(const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); }
    // Shifting instead of copying memory makes the output independent of the host's byte order:
    // LE(0x0102, 4) gives 02 01 00 00.
    void LE(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) U8(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { LE(uint32_t(v), 4); }
    void String(std::string_view s) {
        // 7-bit variable-length byte count, low bits first.
        uint32_t n = uint32_t(s.size());
        // The high bit means that more bytes follow. A length of 300 goes out as AC 02: the low
        // seven bits, 0x2C, with the high bit set, then 300 >> 7 = 2.
        while (n >= 0x80) {
            U8(uint8_t(n | 0x80));
            n >>= 7;
        }
        U8(uint8_t(n));
        bytes.append(s);
    }
};

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = uint8_t(s[i]);
        // The lead byte's top bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // C0 and C1 could only encode values below 0x80, which fit one byte. The last test refuses
        // a sequence whose final byte would lie past the end, so the loop below can index freely.
        if (extra < 0 || (extra == 1 && c < 0xC2) || i + std::size_t(extra) >= s.size())
            return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto d = uint8_t(s[i + std::size_t(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses values that a shorter sequence could hold, the surrogate range, and anything
        // above the last code point.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

// Every read checks the bytes left first; the first failure sticks and names its place.
class In {
public:
    explicit In(std::string_view b) : b_(b) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Cannot wrap, because pos_ moves forward only after a check against the bytes left.
    std::size_t Left() const { return b_.size() - pos_; }
    // The message takes the current pos_, so a caller that has already consumed the bad bytes
    // steps back before calling this.
    void Fail(const std::string& what) {
        if (ok()) error_ = what + " at byte " + std::to_string(pos_);
    }
    bool Need(std::size_t n, const char* what) {
        // This test is what makes an error stick: after one failure no read moves pos_ or returns
        // anything but zero.
        if (!ok()) return false;
        if (Left() < n) {
            Fail(std::string("cut short in ") + what);
            return false;
        }
        return true;
    }
    uint8_t U8(const char* what) {
        if (!Need(1, what)) return 0;
        return uint8_t(b_[pos_++]);
    }
    uint64_t LE(int n, const char* what) {
        if (!Need(std::size_t(n), what)) return 0;
        uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed; a sign-extended byte would
        // set all the higher bits of v.
        for (int i = 0; i < n; ++i) v |= uint64_t(uint8_t(b_[pos_ + std::size_t(i)])) << (8 * i);
        pos_ += std::size_t(n);
        return v;
    }
    int32_t I32(const char* what) { return int32_t(uint32_t(LE(4, what))); }
    void Expect(uint8_t want, const char* what) {
        uint8_t got = U8(what);
        if (ok() && got != want) {
            // Back to the byte just read, so that the error names its place and not the one after
            // it.
            --pos_;
            Fail(std::string("expected ") + what + " " + std::to_string(want) + ", found " +
                 std::to_string(got));
        }
    }
    void ExpectI32(int32_t want, const char* what) {
        int32_t got = I32(what);
        if (ok() && got != want) {
            pos_ -= 4;
            Fail(std::string(what) + " is " + std::to_string(got) + ", not " +
                 std::to_string(want));
        }
    }
    std::string String(const char* what) {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t c = U8(what);
            // A failed U8 returns 0, which would otherwise pass for the last byte of a length.
            if (!ok()) return {};
            // Five bytes at most, and no more than 31 bits of length.
            if (shift == 28 && c > 0x07) {
                Fail(std::string("bad length of ") + what);
                return {};
            }
            // The loop ends by the fifth byte, since the test above also refuses a continuation
            // bit there. AC 02 reads as 0x2C | (2 << 7) = 300.
            n |= uint32_t(c & 0x7F) << shift;
            if (!(c & 0x80)) break;
        }
        if (n > Left()) {
            Fail(std::string("length ") + std::to_string(n) + " of " + what + " runs past the end");
            return {};
        }
        std::string s(b_.substr(pos_, n));
        // Tested before pos_ moves, so the error points at the start of the text.
        if (!ValidUtf8(s)) {
            Fail(std::string(what) + " is not UTF-8");
            return {};
        }
        pos_ += n;
        return s;
    }

private:
    std::string_view b_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

Member Member::Int32(std::string n, int32_t v) {
    Member m;
    m.name = std::move(n);
    m.type = Primitive::Int32;
    m.i32 = v;
    return m;
}

Member Member::Single(std::string n, float v) {
    Member m;
    m.name = std::move(n);
    m.type = Primitive::Single;
    m.f32 = v;
    return m;
}

Member Member::Boolean(std::string n, bool v) {
    Member m;
    m.name = std::move(n);
    m.type = Primitive::Boolean;
    m.b = v;
    return m;
}

std::string Write(const ClassRecord& record) {
    Out o;
    o.U8(kSerializedStreamHeader);
    o.I32(kRootId);
    o.I32(-1);  // no header array
    o.I32(1);   // major version
    o.I32(0);   // minor version

    o.U8(kBinaryLibrary);
    o.I32(kLibraryId);
    o.String(record.libraryName);

    o.U8(kClassWithMembersAndTypes);
    o.I32(kRootId);
    o.String(record.className);
    o.I32(int32_t(record.members.size()));
    // All names come first, then one binary type per member, then one primitive code per member.
    // The values carry no tags of their own, so a reader needs these runs to know their sizes.
    for (const auto& m : record.members) o.String(m.name);
    for (std::size_t i = 0; i < record.members.size(); ++i) o.U8(kBinaryTypePrimitive);
    for (const auto& m : record.members) o.U8(uint8_t(m.type));
    o.I32(kLibraryId);
    for (const auto& m : record.members) {
        switch (m.type) {
            case Primitive::Boolean:
                o.U8(m.b ? 1 : 0);
                break;
            case Primitive::Int32:
                o.I32(m.i32);
                break;
            case Primitive::Int64:
                o.LE(uint64_t(m.i64), 8);
                break;
            case Primitive::Single: {
                uint32_t bits;
                // Copies the bit pattern, so negative zero and NaN are kept as they are; 1.0f is
                // 0x3F800000 and goes out as 00 00 80 3F.
                std::memcpy(&bits, &m.f32, 4);
                o.LE(bits, 4);
                break;
            }
            case Primitive::Double: {
                uint64_t bits;
                std::memcpy(&bits, &m.f64, 8);
                o.LE(bits, 8);
                break;
            }
        }
    }
    o.U8(kMessageEnd);
    // bytes is a member of a local, not a local itself, so without the move it would be copied.
    return std::move(o.bytes);
}

std::optional<ClassRecord> Read(std::string_view bytes, std::string* why,
                                std::vector<std::string>* repairs) {
    // Entries are added as slips are met, so the list can hold some even when the read fails
    // later. It is not cleared first.
    auto repaired = [&](std::string what) {
        if (repairs) repairs->push_back(std::move(what));
    };
    In in(bytes);
    ClassRecord r;
    auto failed = [&]() -> std::optional<ClassRecord> {
        if (why) *why = in.error();
        return std::nullopt;
    };

    in.Expect(kSerializedStreamHeader, "record type SerializedStreamHeader");
    int32_t rootId = in.I32("header");
    in.I32("header");  // HeaderId: no header array is read either way
    in.ExpectI32(1, "major version");
    in.ExpectI32(0, "minor version");
    if (!in.ok()) return failed();

    // Some writers leave the library record out; the class then names a library never given.
    std::optional<int32_t> libraryId;
    // Peeks at the next record type without consuming it: size minus Left() is the current
    // position, and Left() > 0 keeps the index in range.
    if (in.Left() > 0 && uint8_t(bytes[bytes.size() - in.Left()]) == kClassWithMembersAndTypes) {
        repaired("no BinaryLibrary record before the class; read without the library's name");
    } else {
        in.Expect(kBinaryLibrary, "record type BinaryLibrary");
        libraryId = in.I32("library id");
        if (in.ok() && *libraryId <= 0) in.Fail("library id " + std::to_string(*libraryId));
        r.libraryName = in.String("library name");
    }
    if (!in.ok()) return failed();

    in.Expect(kClassWithMembersAndTypes, "record type ClassWithMembersAndTypes");
    in.ExpectI32(rootId, "object id");
    r.className = in.String("class name");
    int32_t count = in.I32("member count");
    // Each member takes at least a one-byte name and two type bytes.
    if (in.ok() && (count < 0 || std::size_t(count) > in.Left() / 3))
        in.Fail("member count " + std::to_string(count));
    // Has to stand before the resize, which must not see a negative or oversized count. With 30
    // bytes left, a count of 10 passes and 11 fails.
    if (!in.ok()) return failed();
    r.members.resize(std::size_t(count));
    for (auto& m : r.members) m.name = in.String("member name");
    for (std::size_t i = 0; i < r.members.size(); ++i)
        in.Expect(kBinaryTypePrimitive, "binary type Primitive");
    for (auto& m : r.members) {
        uint8_t code = in.U8("primitive type");
        if (in.ok() && !KnownPrimitive(code))
            in.Fail("primitive type " + std::to_string(code) + " of " + m.name);
        // After a failure this may hold a code outside the enum; the ok() test below returns
        // before any value is read by it.
        m.type = Primitive(code);
    }
    // With no library record there is nothing to compare against, but the four bytes must still be
    // consumed to reach the values.
    if (libraryId)
        in.ExpectI32(*libraryId, "library id of the class");
    else
        in.I32("library id of the class");
    if (!in.ok()) return failed();
    for (auto& m : r.members) {
        const char* what = "member values";
        // Checks the whole value at once, so the reads in the switch cannot fail. After the break
        // the error is still set, and the Expect below leaves it alone.
        if (!in.Need(std::size_t(ValueSize(m.type)), what)) break;
        switch (m.type) {
            case Primitive::Boolean: {
                uint8_t v = in.U8(what);
                if (v > 1)
                    repaired("boolean " + m.name + " is " + std::to_string(v) + "; read as true");
                m.b = v != 0;
                break;
            }
            case Primitive::Int32:
                m.i32 = in.I32(what);
                break;
            case Primitive::Int64:
                m.i64 = int64_t(in.LE(8, what));
                break;
            case Primitive::Single: {
                auto bits = uint32_t(in.LE(4, what));
                std::memcpy(&m.f32, &bits, 4);
                break;
            }
            case Primitive::Double: {
                uint64_t bits = in.LE(8, what);
                std::memcpy(&m.f64, &bits, 8);
                break;
            }
        }
    }
    in.Expect(kMessageEnd, "record type MessageEnd");
    if (!in.ok()) return failed();
    if (in.Left() != 0)
        repaired(std::to_string(in.Left()) + " bytes after the message end; ignored");
    return r;
}

}  // namespace tira::nrbf
