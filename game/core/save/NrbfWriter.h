#pragma once
// Writes an object graph as a .NET binary serialisation stream, record for record as the
// standard BinaryFormatter does: the header, a library record before the first class that
// needs it, a full class record for the first object of each class and a short one (ClassWithId)
// for the others, strings in place, every other object as a reference written after the
// object that refers to it (in the order the references were met), then the end record.
//
//   std::string bytes = NrbfWriter::Write(playerLayout, [&](NrbfWriter& w) {
//       w.Int32(coins);
//       w.String(day);
//       w.Object(listLayout, [&](NrbfWriter& w) { w.Int32Array(items, capacity); w.Int32(size); w.Int32(version); });
//   });
//
// Inside a body, each call writes the next member of the layout, in the layout's order.
#include "game/core/save/NrbfClassLayout.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Korvella::Core::Save {

class NrbfWriter {
public:
    using Body = std::function<void(NrbfWriter&)>;
    // Writes one element of a class array: an Object or a Null.
    using Element = std::function<void(NrbfWriter&, int32_t index)>;

    static std::string Write(const NrbfClassLayout& root, const Body& body);

    void Int32(int32_t value);
    void Single(float value);
    void Boolean(bool value);
    void String(std::string_view utf8);
    void Null();
    // A reference to an object of `layout`, whose members `body` writes later.
    void Object(const NrbfClassLayout& layout, Body body);
    // A reference to an int array of `length` slots: the values, then zeros.
    void Int32Array(std::span<const int32_t> values, int32_t length);
    // A reference to an array of `length` slots of class `elementClass`: `count` elements
    // written by `element`, then nulls.
    void ClassArray(std::string elementClass, std::string library, int32_t length, int32_t count, Element element);

private:
    struct Pending {
        int32_t id;
        std::function<void()> write;
    };

    NrbfWriter() = default;
    int32_t NextId() { return nextId_++; }
    void WriteClassRecord(int32_t id, const NrbfClassLayout& layout);
    int32_t LibraryId(const std::string& name);
    void FlushNulls();

    void Byte(uint8_t b) { out_.push_back(char(b)); }
    void Raw32(uint32_t v);
    void Text(std::string_view utf8);   // 7-bit length prefix, then the bytes

    std::string out_;
    int32_t nextId_ = 1;
    int32_t pendingNulls_ = 0;   // nulls of a class array not yet written
    bool inArray_ = false;
    std::deque<Pending> queue_;
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<std::string, int32_t> classIds_;   // class name -> id of its first object
};

} // namespace Korvella::Core::Save
