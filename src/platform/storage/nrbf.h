// The .NET Remoting Binary Format ([MS-NRBF]) for one flat record: a message holding one
// class whose members are all primitives, defined in one library. Enough for a save record,
// and strict but for three named slips: the reader never reads past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tira::nrbf {

// PrimitiveTypeEnumeration codes we read and write.
enum class Primitive : uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
};

struct Member {
    std::string name;
    Primitive type = Primitive::Int32;
    // The value in the field that matches `type`.
    bool b = false;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f32 = 0;
    double f64 = 0;

    static Member Int32(std::string n, int32_t v);
    static Member Single(std::string n, float v);
    static Member Boolean(std::string n, bool v);
};

struct ClassRecord {
    std::string libraryName;
    std::string className;
    std::vector<Member> members;  // in declared order
};

// The message: header, library, class with members and types plus values, message end.
std::string Write(const ClassRecord& record);

// Parses that message. On failure `why` says what and where (for the log). Three slips of
// other writers are read and told in `repairs`: no BinaryLibrary record before the class (the
// library's name is not needed), a boolean byte other than 0 or 1 (true), and bytes after
// the message end (ignored). Everything else must be exact.
std::optional<ClassRecord> Read(std::string_view bytes, std::string* why = nullptr,
                                std::vector<std::string>* repairs = nullptr);

}  // namespace tira::nrbf
