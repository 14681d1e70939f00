#pragma once
// A stream read back: its classes and its objects by id, ready to be matched against the
// records the game knows. Nothing here has been checked against a record's shape yet; the
// lookups throw NrbfError for ids that lead nowhere.
#include "game/core/save/Nrbf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvella::Core::Save {

struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;   // Primitive
    int64_t integer = 0;                        // Boolean, Char (code point) and the integer kinds
    double real = 0;                            // Single, Double
    int32_t id = 0;                             // Reference

    bool IsNull() const { return kind == Kind::Null; }
};

struct NrbfClass {
    std::string name;
    std::string library;                 // empty for the standard library's classes
    std::vector<std::string> memberNames;
    std::vector<BinaryType> memberTypes;
    std::vector<PrimitiveType> memberPrimitives;   // for Primitive and PrimitiveArray members
};

struct NrbfNode {
    enum class Kind : uint8_t { Object, String, PrimitiveArray, ObjectArray };
    Kind kind = Kind::Object;
    int32_t classIndex = -1;             // Object: index into NrbfGraph::classes
    std::vector<NrbfValue> members;      // Object: in the class's member order
    std::string bytes;                   // String: UTF-8 text; PrimitiveArray: the raw elements
    PrimitiveType elementType = PrimitiveType::Null;   // PrimitiveArray
    int32_t length = 0;                  // arrays
    std::string elementClass;            // ObjectArray of a class: the element class
    // ObjectArray: the elements that are not null, by rising index (null runs cost no memory).
    std::vector<std::pair<int32_t, NrbfValue>> elements;
};

class NrbfGraph {
public:
    int32_t rootId = 0;
    std::vector<NrbfClass> classes;
    std::unordered_map<int32_t, NrbfNode> nodes;

    const NrbfNode& Node(int32_t id) const {
        auto it = nodes.find(id);
        if (it == nodes.end()) throw NrbfError("reference to object " + std::to_string(id) + ", which the stream does not hold");
        return it->second;
    }
    const NrbfNode& Root() const { return Node(rootId); }
    // The object a value refers to; a null or a primitive is an error.
    const NrbfNode& Deref(const NrbfValue& v) const {
        if (v.kind != NrbfValue::Kind::Reference) throw NrbfError("expected a reference to an object");
        return Node(v.id);
    }
    const NrbfClass& ClassOf(const NrbfNode& n) const { return classes.at(size_t(n.classIndex)); }
};

// "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=...]]" without the
// libraries: "System.Collections.Generic.List`1[System.Int32]". Other names are returned as they are.
std::string NrbfPlainTypeName(std::string_view name);

} // namespace Korvella::Core::Save
