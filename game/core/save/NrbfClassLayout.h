#pragma once
// How a class is described in the stream: its full name, its library (none for the standard
// library's own classes) and its members with their types, in the order they are written.
#include "game/core/save/Nrbf.h"

#include <string>
#include <vector>

namespace Korvella::Core::Save {

struct NrbfMemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;   // Primitive and PrimitiveArray
    std::string className;                            // SystemClass and Class
    std::string library;                              // Class

    static NrbfMemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static NrbfMemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static NrbfMemberType PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static NrbfMemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}}; }
    static NrbfMemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
};

struct NrbfMember {
    std::string name;
    NrbfMemberType type;
};

struct NrbfClassLayout {
    std::string name;
    std::string library;   // empty: a class of the standard library
    std::vector<NrbfMember> members;
};

} // namespace Korvella::Core::Save
