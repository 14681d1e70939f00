/*
 * Serialises an object graph into one byte string while the caller's callbacks describe the
 * members. Primitives and strings go straight to out_, whereas objects and arrays leave a
 * reference and queue a closure that writes them later. Write runs the root's body and then
 * empties the queue, first in, first out. Object, string and library ids come from one counter, so
 * the order of calls decides the numbering.
 */
#include "game/core/save/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace Korvella::Core::Save {

std::string NrbfWriter::Write(const NrbfClassLayout& root, const Body& body) {
    NrbfWriter w;
    w.out_.reserve(2048);
    // The header must name the root before it is written, so its id is taken first and is 1.
    int32_t rootId = w.NextId();
    w.Byte(uint8_t(RecordType::SerializedStreamHeader));
    w.Raw32(uint32_t(rootId));
    w.Raw32(uint32_t(-1));   // header id
    w.Raw32(1);              // major version
    w.Raw32(0);              // minor version
    w.WriteClassRecord(rootId, root);
    body(w);
    // An entry may queue more while it runs. If the root refers to A and B, and A to C, the order
    // is A, B, C.
    while (!w.queue_.empty()) {
        Pending next = std::move(w.queue_.front());
        w.queue_.pop_front();
        next.write();
    }
    w.Byte(uint8_t(RecordType::MessageEnd));
    // out_ is a member, not a local variable, so without the move it would be copied.
    return std::move(w.out_);
}

void NrbfWriter::Raw32(uint32_t v) {
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out_.append(b, 4);
}

void NrbfWriter::Text(std::string_view utf8) {
    uint32_t n = uint32_t(utf8.size());
    // The loop runs at least once, so an empty text still gets its length byte of 0. A length of
    // 300 becomes AC 02.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        Byte(n ? uint8_t(b | 0x80) : b);
    } while (n);
    out_.append(utf8);
}

// Writes the library record on the first use of a name, so it must be called between records, not
// in the middle of one.
int32_t NrbfWriter::LibraryId(const std::string& name) {
    if (auto it = libraries_.find(name); it != libraries_.end()) return it->second;
    int32_t id = NextId();
    libraries_.emplace(name, id);
    Byte(uint8_t(RecordType::BinaryLibrary));
    Raw32(uint32_t(id));
    Text(name);
    return id;
}

// Classes are told apart by name alone, so two different layouts must not share a name: the second
// would be written in the short form, against the first one's members.
void NrbfWriter::WriteClassRecord(int32_t id, const NrbfClassLayout& layout) {
    if (auto it = classIds_.find(layout.name); it != classIds_.end()) {
        Byte(uint8_t(RecordType::ClassWithId));
        Raw32(uint32_t(id));
        Raw32(uint32_t(it->second));
        return;
    }
    classIds_.emplace(layout.name, id);
    // Every library the record names must come before it.
    int32_t libraryId = layout.library.empty() ? 0 : LibraryId(layout.library);
    for (auto& m : layout.members)
        if (m.type.binaryType == BinaryType::Class) LibraryId(m.type.library);

    Byte(uint8_t(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    Raw32(uint32_t(id));
    Text(layout.name);
    Raw32(uint32_t(layout.members.size()));
    for (auto& m : layout.members) Text(m.name);
    for (auto& m : layout.members) Byte(uint8_t(m.type.binaryType));
    for (auto& m : layout.members) {
        switch (m.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(uint8_t(m.type.primitive)); break;
        case BinaryType::SystemClass: Text(m.type.className); break;
        case BinaryType::Class:
            Text(m.type.className);
            // Present for certain, as the loop over the members above registered it.
            Raw32(uint32_t(libraries_.at(m.type.library)));
            break;
        default: break;
        }
    }
    if (!layout.library.empty()) Raw32(uint32_t(libraryId));
}

// Primitive members carry no record kind, because the class record has already given their types.
void NrbfWriter::Int32(int32_t value) { Raw32(uint32_t(value)); }

void NrbfWriter::Single(float value) { Raw32(std::bit_cast<uint32_t>(value)); }

void NrbfWriter::Boolean(bool value) { Byte(value ? 1 : 0); }

void NrbfWriter::String(std::string_view utf8) {
    // Nulls counted earlier in an array must stand before this element; outside an array there are
    // none and nothing is written.
    FlushNulls();
    Byte(uint8_t(RecordType::BinaryObjectString));
    Raw32(uint32_t(NextId()));
    Text(utf8);
}

void NrbfWriter::Null() {
    if (inArray_) { ++pendingNulls_; return; }
    Byte(uint8_t(RecordType::ObjectNull));
}

// Picks the shortest form: one byte for a single null, two bytes for 2 to 255, five bytes from 256
// up.
void NrbfWriter::FlushNulls() {
    if (pendingNulls_ == 0) return;
    if (pendingNulls_ == 1) {
        Byte(uint8_t(RecordType::ObjectNull));
    } else if (pendingNulls_ < 256) {
        Byte(uint8_t(RecordType::ObjectNullMultiple256));
        Byte(uint8_t(pendingNulls_));
    } else {
        Byte(uint8_t(RecordType::ObjectNullMultiple));
        Raw32(uint32_t(pendingNulls_));
    }
    pendingNulls_ = 0;
}

void NrbfWriter::Object(const NrbfClassLayout& layout, Body body) {
    FlushNulls();
    int32_t id = NextId();
    Byte(uint8_t(RecordType::MemberReference));
    Raw32(uint32_t(id));
    // The layout is captured by reference and the body runs only when the queue reaches it, so the
    // layout and whatever the body refers to must live until Write returns.
    queue_.push_back({id, [this, id, &layout, body = std::move(body)] {
        WriteClassRecord(id, layout);
        body(*this);
    }});
}

void NrbfWriter::Int32Array(std::span<const int32_t> values, int32_t length) {
    int32_t id = NextId();
    Byte(uint8_t(RecordType::MemberReference));
    Raw32(uint32_t(id));
    // The span may be gone by the time the entry is written, so the values are copied now.
    std::vector<int32_t> copy(values.begin(), values.end());
    queue_.push_back({id, [this, id, length, copy = std::move(copy)] {
        Byte(uint8_t(RecordType::ArraySinglePrimitive));
        Raw32(uint32_t(id));
        Raw32(uint32_t(length));
        Byte(uint8_t(PrimitiveType::Int32));
        for (int32_t v : copy) Raw32(uint32_t(v));
        // Fills the spare slots: 3 values with a length of 4 give one zero. The length must not be
        // less than the number of values, as the record announces exactly that many.
        for (int32_t i = int32_t(copy.size()); i < length; ++i) Raw32(0);
    }});
}

void NrbfWriter::ClassArray(std::string elementClass, std::string library, int32_t length, int32_t count, Element element) {
    int32_t id = NextId();
    Byte(uint8_t(RecordType::MemberReference));
    Raw32(uint32_t(id));
    queue_.push_back({id, [this, id, length, count, elementClass = std::move(elementClass),
                           library = std::move(library), element = std::move(element)] {
        // Comes before the array's first byte, since it may write a library record of its own.
        int32_t libraryId = LibraryId(library);
        Byte(uint8_t(RecordType::BinaryArray));
        Raw32(uint32_t(id));
        Byte(uint8_t(BinaryArrayType::Single));
        Raw32(1);   // rank
        Raw32(uint32_t(length));
        Byte(uint8_t(BinaryType::Class));
        Text(elementClass);
        Raw32(uint32_t(libraryId));
        // Makes Null count instead of write. Objects among the elements only queue their bodies,
        // which run after the flag is cleared.
        inArray_ = true;
        for (int32_t i = 0; i < count; ++i) element(*this, i);
        // The unused slots join any nulls that end the elements: length 8, count 3 and a null last
        // element make one run of 6.
        pendingNulls_ += length - count;
        FlushNulls();
        inArray_ = false;
    }});
}

} // namespace Korvella::Core::Save
