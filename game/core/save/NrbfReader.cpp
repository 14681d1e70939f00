/*
 * Parses a .NET binary serialisation stream into an NrbfGraph in one forward pass. Read gives a
 * Parser the bytes, the class filter and an empty graph; Stream takes the header and passes each
 * record to Record, which calls itself through Members and Elements for what an object or array
 * holds. Nodes are stored by id and values refer to them by id, so a reference may come before its
 * object. Libraries and classes, by contrast, must be met before the records that name them,
 * because they are looked up at once.
 */
#include "game/core/save/NrbfReader.h"

#include <bit>
#include <cstring>
#include <unordered_set>

namespace Korvella::Core::Save {
namespace {

// Inline objects inside inline objects; the game's records never nest in place at all.
constexpr int kMaxDepth = 32;
// Bounds the recursion of PlainName; a type argument nested deeper than this is copied with its
// library names left in.
constexpr int kMaxTypeNameDepth = 8;

// Copies the part before "[[", then reduces each bracketed argument by calling itself. For "L[[A,
// x],[B, y]]" the arguments are "A, x" and "B, y", and the result is "L[A,B]".
std::string PlainName(std::string_view s, int depth) {
    size_t open = s.find("[[");
    if (open == std::string_view::npos || depth > kMaxTypeNameDepth) return std::string(s);
    std::string out(s.substr(0, open));
    out += '[';
    size_t i = open + 1;
    while (i < s.size() && s[i] == '[') {
        // The matching ']' of this argument.
        int level = 0;
        size_t j = i;
        for (; j < s.size(); ++j) {
            if (s[j] == '[') ++level;
            else if (s[j] == ']' && --level == 0) break;
        }
        // An argument with no closing bracket gives the whole text back unchanged, so the class
        // filter sees the malformed name as it stands.
        if (j >= s.size()) return std::string(s);
        std::string_view arg = s.substr(i + 1, j - i - 1);
        // The type name ends at the first comma outside brackets; the library follows.
        size_t k = 0;
        // Commas inside brackets belong to a nested type's own arguments: in "D[[A, x],[B, y]], z"
        // the cut falls before ", z".
        for (int inner = 0; k < arg.size(); ++k) {
            if (arg[k] == '[') ++inner;
            else if (arg[k] == ']') --inner;
            else if (arg[k] == ',' && inner == 0) break;
        }
        out += PlainName(arg.substr(0, k), depth + 1);
        i = j + 1;
        if (i < s.size() && s[i] == ',') { out += ','; ++i; }
    }
    out += ']';
    return out;
}

// A cursor over the caller's bytes: p_ moves from begin_ to end_ and does not go back. The bytes,
// the filter and the graph are borrowed and must outlive the parser.
class Parser {
public:
    Parser(std::string_view bytes, const NrbfReader::ClassFilter& accept, NrbfGraph& graph)
        : begin_(reinterpret_cast<const uint8_t*>(bytes.data())), p_(begin_), end_(begin_ + bytes.size()), accept_(accept), g_(graph) {}

    void Stream() {
        if (U8() != uint8_t(RecordType::SerializedStreamHeader)) Fail("not a serialisation stream");
        g_.rootId = I32();
        I32();   // header id
        int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail("unknown stream version");
        for (;;) {
            auto type = RecordType(U8());
            if (type == RecordType::MessageEnd) break;
            // Depth 0 marks the top level. The null nullRun is not reached, as a run of nulls is
            // refused when inArray is false.
            Record(type, 0, false, nullptr);   // values outside an object are refused there
        }
        // Looked up only now, since the header names the root before any object is defined. Node
        // throws if the id is absent.
        g_.Node(g_.rootId);   // the root must be there
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw NrbfError(what + " (at byte " + std::to_string(offset()) + ")");
    }
    size_t left() const { return size_t(end_ - p_); }
    size_t offset() const { return size_t(p_ - begin_); }
    // Compares sizes instead of moving p_ first, so p_ never points past end_ and left() cannot
    // wrap.
    void Need(size_t n) const {
        if (left() < n) throw NrbfError("the stream ends early (at byte " + std::to_string(offset()) + ")");
    }

    uint8_t U8() { Need(1); return *p_++; }
    uint32_t U32() {
        Need(4);
        // Put together low byte first, so the result does not depend on the host's byte order or
        // on alignment.
        uint32_t v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
        p_ += 4;
        return v;
    }
    int32_t I32() { return int32_t(U32()); }
    // Two statements fix the order of the reads; inside one expression the compiler could read the
    // high half first.
    uint64_t U64() { uint64_t lo = U32(); uint64_t hi = U32(); return lo | hi << 32; }

    // A count that is followed by at least `minBytesEach` bytes per item.
    int32_t Count(const char* what, size_t minBytesEach) {
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        // Divides rather than multiplies, so a huge count cannot overflow: with 11 bytes left and
        // 2 per item, 5 passes and 6 fails. A minimum of 0 skips this test, as for array lengths,
        // where one short null run may cover many slots.
        if (minBytesEach > 0 && size_t(n) > left() / minBytesEach) Fail(std::string(what) + " beyond the bytes left");
        return n;
    }

    // 7-bit length-prefixed UTF-8.
    std::string Text() {
        uint32_t n = 0;
        // Seven bits per byte, lowest group first, with the top bit set while more follow: AC 02
        // is 44 + (2 << 7) = 300. The fifth byte may add only three bits, which keeps the length
        // within 31 bits, and a sixth byte is refused.
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Fail("length prefix too long");
            uint8_t b = U8();
            if (shift == 28 && (b & 0x78)) Fail("length prefix out of range");
            n |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > left()) Fail("text beyond the bytes left");
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }

    // With fixedSizeOnly, kinds for which PrimitiveSize gives 0 are refused too; PrimitiveElements
    // divides by that size and relies on this.
    PrimitiveType Primitive(bool fixedSizeOnly) {
        auto t = PrimitiveType(U8());
        if (!IsValuePrimitive(t) || (fixedSizeOnly && PrimitiveSize(t) == 0)) Fail("unknown primitive kind");
        return t;
    }

    NrbfValue PrimitiveValue(PrimitiveType t) {
        NrbfValue v;
        v.kind = NrbfValue::Kind::Primitive;
        v.type = t;
        switch (t) {
        case PrimitiveType::Boolean: v.integer = U8() != 0; break;
        case PrimitiveType::Byte: v.integer = U8(); break;
        // The narrow signed cast extends the sign: the byte FF gives -1, not 255.
        case PrimitiveType::SByte: v.integer = int8_t(U8()); break;
        // The low byte is read in its own statement so that the order is certain. FE FF gives -2
        // here and 65534 as UInt16.
        case PrimitiveType::Int16: { uint16_t lo = U8(); v.integer = int16_t(lo | uint16_t(U8()) << 8); break; }
        case PrimitiveType::UInt16: { uint16_t lo = U8(); v.integer = uint16_t(lo | uint16_t(U8()) << 8); break; }
        case PrimitiveType::Int32: v.integer = I32(); break;
        case PrimitiveType::UInt32: v.integer = U32(); break;
        case PrimitiveType::Single: v.real = std::bit_cast<float>(U32()); break;
        case PrimitiveType::Double: v.real = std::bit_cast<double>(U64()); break;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::TimeSpan:
        // Keeps the raw 64 bits. A UInt64 above the int64 range therefore appears negative until
        // it is cast back.
        case PrimitiveType::DateTime: v.integer = int64_t(U64()); break;
        case PrimitiveType::Char: {
            uint8_t lead = U8();
            // The lead byte of a UTF-8 character tells how many bytes follow, and the mask below
            // strips its marker bits. For C3 A9, extra is 1, C3 & 1F is 3, and 3 << 6 | 29 (hex)
            // gives 233.
            int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
            if (extra < 0) Fail("bad character");
            uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int k = 0; k < extra; ++k) {
                uint8_t b = U8();
                if ((b & 0xC0) != 0x80) Fail("bad character");
                cp = cp << 6 | (b & 0x3F);
            }
            v.integer = cp;
            break;
        }
        // The text is read only to move past it; the value keeps its kind, with integer and real
        // left at 0.
        case PrimitiveType::Decimal: Text(); break;   // kept as text by the format; the game has none
        default: Fail("unknown primitive kind");
        }
        return v;
    }

    // Objects, strings and arrays share one id space, so a second definition of an id fails
    // whatever its kind. The returned reference stays valid while nested records add nodes,
    // because unordered_map does not move its elements.
    NrbfNode& NewNode(int32_t id, NrbfNode::Kind kind) {
        auto [it, fresh] = g_.nodes.try_emplace(id);
        if (!fresh) Fail("object " + std::to_string(id) + " defined twice");
        it->second.kind = kind;
        return it->second;
    }

    // Does not check that the id exists, as its object may come later in the stream;
    // NrbfGraph::Deref finds out when the value is followed.
    static NrbfValue Ref(int32_t id) {
        NrbfValue v;
        v.kind = NrbfValue::Kind::Reference;
        v.id = id;
        return v;
    }

    // The class part of a class record: name, members, member types, library.
    int32_t ClassInfo(int32_t objectId, bool withLibrary) {
        NrbfClass c;
        c.name = Text();
        // The filter is asked before the members are read. It gets the plain name, while the class
        // keeps the full one.
        if (!accept_(PlainName(c.name, 0))) Fail("class \"" + c.name + "\" is not one the save holds");
        int32_t n = Count("member count", 2);   // a name and a type byte each, at least
        c.memberNames.reserve(size_t(n));
        for (int32_t i = 0; i < n; ++i) c.memberNames.push_back(Text());
        c.memberTypes.resize(size_t(n));
        c.memberPrimitives.resize(size_t(n), PrimitiveType::Null);
        // The stream holds all the type bytes first and then the extra details of those members
        // that have any, hence two loops.
        for (int32_t i = 0; i < n; ++i) {
            uint8_t b = U8();
            if (b > uint8_t(BinaryType::PrimitiveArray)) Fail("unknown member kind");
            c.memberTypes[size_t(i)] = BinaryType(b);
        }
        for (int32_t i = 0; i < n; ++i) {
            switch (c.memberTypes[size_t(i)]) {
            case BinaryType::Primitive: c.memberPrimitives[size_t(i)] = Primitive(false); break;
            case BinaryType::PrimitiveArray: c.memberPrimitives[size_t(i)] = Primitive(true); break;
            // Member class names are read to keep the cursor in step but are not stored; for
            // Class, the library id must also be known.
            case BinaryType::SystemClass: Text(); break;
            case BinaryType::Class: Text(); Library(I32()); break;
            default: break;
            }
        }
        if (withLibrary) c.library = Library(I32());
        g_.classes.push_back(std::move(c));
        int32_t index = int32_t(g_.classes.size() - 1);
        // Entered before the members are read, so an object nested in them can already refer to
        // this class by this id.
        classOfObject_[objectId] = index;
        return index;
    }

    const std::string& Library(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("unknown library " + std::to_string(id));
        return it->second;
    }

    void Members(int32_t id, int32_t classIndex, int depth) {
        // Copies, as nested records may add classes and move the list.
        std::vector<BinaryType> types = g_.classes[size_t(classIndex)].memberTypes;
        std::vector<PrimitiveType> prims = g_.classes[size_t(classIndex)].memberPrimitives;
        // Each member takes at least one byte. The test matters for ClassWithId, whose member
        // count was checked against an earlier position in the stream.
        if (types.size() > left()) Fail("members beyond the bytes left");
        std::vector<NrbfValue> values;
        values.reserve(types.size());
        for (size_t i = 0; i < types.size(); ++i) {
            // A primitive member is its bare value, its kind being known from the class; other
            // members begin with a record kind.
            if (types[i] == BinaryType::Primitive) values.push_back(PrimitiveValue(prims[i]));
            else values.push_back(Record(RecordType(U8()), depth + 1, false, nullptr));
        }
        g_.nodes.at(id).members = std::move(values);
    }

    // Elements of an array of objects; null runs are counted, not stored.
    void Elements(int32_t id, int32_t length, int depth) {
        std::vector<std::pair<int32_t, NrbfValue>> elements;
        // The step depends on the record: a run moves i by its length, anything else by one. In an
        // array of 5, an object, a run of 3 and an object are stored at indexes 0 and 4.
        for (int32_t i = 0; i < length;) {
            int32_t run = 0;
            NrbfValue v = Record(RecordType(U8()), depth + 1, true, &run);
            if (run > 0) {
                // Written as a subtraction because i + run could overflow.
                if (run > length - i) Fail("null run beyond the array");
                i += run;
            } else {
                if (!v.IsNull()) elements.emplace_back(i, v);
                ++i;
            }
        }
        g_.nodes.at(id).elements = std::move(elements);
    }

    // Copies the elements as one block in the stream's little-endian form; the size test comes
    // before the copy is allocated.
    void PrimitiveElements(NrbfNode& node, int32_t length, PrimitiveType t) {
        size_t size = size_t(PrimitiveSize(t));
        if (size_t(length) > left() / size) Fail("array beyond the bytes left");
        node.elementType = t;
        node.bytes.assign(reinterpret_cast<const char*>(p_), size * size_t(length));
        p_ += size * size_t(length);
    }

    // One record. In an array, a null run sets *nullRun instead of giving a value.
    NrbfValue Record(RecordType type, int depth, bool inArray, int32_t* nullRun) {
        // Members and Elements add one for each level, so this single test bounds the recursion
        // through both.
        if (depth > kMaxDepth) Fail("objects nested too deep");
        // A library comes just before the first record that needs it.
        while (type == RecordType::BinaryLibrary) {
            int32_t id = I32();
            std::string name = Text();
            if (!libraries_.emplace(id, std::move(name)).second) Fail("library defined twice");
            type = RecordType(U8());
        }
        switch (type) {
        // The short form: it names an earlier object of the same class and takes over that
        // object's layout, so only the members follow.
        case RecordType::ClassWithId: {
            int32_t id = I32();
            int32_t metadata = I32();
            auto it = classOfObject_.find(metadata);
            if (it == classOfObject_.end()) Fail("class of unknown object " + std::to_string(metadata));
            int32_t classIndex = it->second;
            NewNode(id, NrbfNode::Kind::Object).classIndex = classIndex;
            Members(id, classIndex, depth);
            return Ref(id);
        }
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            int32_t id = I32();
            // Only ClassWithMembersAndTypes ends its class part with a library id.
            int32_t classIndex = ClassInfo(id, type == RecordType::ClassWithMembersAndTypes);
            NewNode(id, NrbfNode::Kind::Object).classIndex = classIndex;
            Members(id, classIndex, depth);
            return Ref(id);
        }
        case RecordType::BinaryObjectString: {
            int32_t id = I32();
            std::string text = Text();
            NewNode(id, NrbfNode::Kind::String).bytes = std::move(text);
            return Ref(id);
        }
        case RecordType::BinaryArray: {
            int32_t id = I32();
            auto arrayType = BinaryArrayType(U8());
            if (arrayType != BinaryArrayType::Single) Fail("only single-dimension arrays are held");
            // This is the rank, a separate field from the array kind above; both must describe a
            // plain one-dimensional array.
            if (I32() != 1) Fail("only single-dimension arrays are held");
            int32_t length = Count("array length", 0);
            uint8_t b = U8();
            if (b > uint8_t(BinaryType::PrimitiveArray)) Fail("unknown element kind");
            auto elementType = BinaryType(b);
            std::string elementClass;
            PrimitiveType prim = PrimitiveType::Null;
            switch (elementType) {
            case BinaryType::Primitive: prim = Primitive(true); break;
            case BinaryType::PrimitiveArray: Primitive(true); break;
            case BinaryType::SystemClass: elementClass = Text(); break;
            case BinaryType::Class: elementClass = Text(); Library(I32()); break;
            default: break;
            }
            // Primitive elements are packed without record kinds; elements of other kinds are a
            // record each, or share a null run.
            if (elementType == BinaryType::Primitive) {
                NrbfNode& node = NewNode(id, NrbfNode::Kind::PrimitiveArray);
                node.length = length;
                PrimitiveElements(node, length, prim);
            } else {
                NrbfNode& node = NewNode(id, NrbfNode::Kind::ObjectArray);
                node.length = length;
                node.elementClass = std::move(elementClass);
                Elements(id, length, depth);
            }
            return Ref(id);
        }
        case RecordType::ArraySinglePrimitive: {
            int32_t id = I32();
            int32_t length = Count("array length", 0);
            // Here the element kind follows the length, with none of the shape fields of
            // BinaryArray.
            PrimitiveType prim = Primitive(true);
            NrbfNode& node = NewNode(id, NrbfNode::Kind::PrimitiveArray);
            node.length = length;
            PrimitiveElements(node, length, prim);
            return Ref(id);
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            int32_t id = I32();
            int32_t length = Count("array length", 0);
            NrbfNode& node = NewNode(id, NrbfNode::Kind::ObjectArray);
            node.length = length;
            // Tells an array of strings from an array of plain objects, whose elementClass stays
            // empty.
            if (type == RecordType::ArraySingleString) node.elementClass = "System.String";
            Elements(id, length, depth);
            return Ref(id);
        }
        case RecordType::MemberPrimitiveTyped: {
            if (depth == 0) Fail("a value outside any object");
            return PrimitiveValue(Primitive(false));
        }
        case RecordType::MemberReference: {
            if (depth == 0) Fail("a value outside any object");
            return Ref(I32());
        }
        // Leaves *nullRun at 0, so Elements counts it as a single null.
        case RecordType::ObjectNull:
            if (depth == 0) Fail("a value outside any object");
            return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!inArray) Fail("a run of nulls outside an array");
            int32_t run = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
            // Elements takes a run of 0 to mean that no run was read, so an empty or negative one
            // must not get through.
            if (run < 1) Fail("empty run of nulls");
            *nullRun = run;
            return {};
        }
        default:
            Fail("record kind " + std::to_string(int(type)) + " is not accepted");
        }
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
    const NrbfReader::ClassFilter& accept_;
    NrbfGraph& g_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Object id to index in g_.classes, for the objects that carried a full class record.
    std::unordered_map<int32_t, int32_t> classOfObject_;
};

} // namespace

std::string NrbfPlainTypeName(std::string_view name) { return PlainName(name, 0); }

NrbfGraph NrbfReader::Read(std::string_view bytes, const ClassFilter& accept) {
    NrbfGraph graph;
    Parser parser(bytes, accept, graph);
    parser.Stream();
    // Reached only when the whole stream was read; after an error the caller gets no partly filled
    // graph.
    return graph;
}

} // namespace Korvella::Core::Save
