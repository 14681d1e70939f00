#pragma once
// A record property: a virtual getter `name()`, a virtual setter `SetName(value)` and its
// storage `name_`. The records' parsers are the only writers.
#define ZEPHYL_RECORD_PROPERTY(Type, name, Setter, ...)                   \
public:                                                                  \
    virtual const Type& name() const { return name##_; }                 \
    virtual void Setter(Type value) { name##_ = std::move(value); }      \
protected:                                                               \
    Type name##_ __VA_OPT__(=) __VA_ARGS__;                              \
public:

// The same for a property whose getter implements an interface's (IZephylReward's): the getter
// is marked override.
#define ZEPHYL_RECORD_PROPERTY_OVERRIDE(Type, name, Setter, ...)          \
public:                                                                  \
    const Type& name() const override { return name##_; }                \
    virtual void Setter(Type value) { name##_ = std::move(value); }      \
protected:                                                               \
    Type name##_ __VA_OPT__(=) __VA_ARGS__;                              \
public:
