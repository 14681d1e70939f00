/*
 * Gives each logging class its own flag type and lets all of them share one set of bit operators.
 * The operators are templates switched on by a trait, so they apply to the enumerations registered
 * below and leave other types alone. A new enumeration needs both its declaration and a
 * registration line. Because each is a distinct scoped type, masks of two classes cannot be
 * combined by mistake.
 */
#pragma once
// The debug-output masks of the SDK's classes. Each class that logs owns one enumeration
// (one bit per kind of line) and a mask that starts at None, so nothing is written until
// an integrator sets one. Lines are tested with `HasFlag(mask, bit)`.
#include <cstdint>
#include <type_traits>

namespace QuillfenZephylSDK {

// Everything must be the sum of the bits, here 1 + 2 = 3. A new bit has to be added to it as well,
// since the complement operator keeps only bits found in Everything.
enum class ZephylWebLogFlags : uint32_t { None = 0, Requests = 1, Responses = 2, Everything = 3 };
enum class ZephylLocalTestAPILogFlags : uint32_t { None = 0, Requests = 1, Responses = 2, Everything = 3 };
enum class ZephylEventsLogFlags : uint32_t { None = 0, AddFramework = 1, RemoveFramework = 2, SendEvent = 4, Everything = 7 };
enum class ZephylSeenItemsLogFlags : uint32_t { None = 0, SetSeen = 1, SetNotSeen = 2, Clear = 4, SaveToDisk = 8, Everything = 15 };
enum class ZephylTextureCacheLogFlags : uint32_t {
    None = 0, CacheTextureInMemory = 1, DestroyTexture = 2, ShrinkUsedTextureMemory = 4, Everything = 7
};
enum class ZephylRenderTexturesLogFlags : uint32_t { None = 0, Create = 1, Destroy = 2, Everything = 3 };
enum class ZephylPopupsLogFlags : uint32_t { None = 0, Push = 1, Remove = 2, Everything = 3 };
// The popup base and popup view masks use the same numbers but stay separate types, so one cannot
// be passed for the other.
enum class ZephylPopupBaseLogFlags : uint32_t { None = 0, Show = 1, Hide = 2, OnShown = 4, OnHidden = 8, Everything = 15 };
enum class ZephylPopupViewBaseLogFlags : uint32_t { None = 0, Show = 1, Hide = 2, OnShown = 4, OnHidden = 8, Everything = 15 };
enum class ZephylPopupContentBaseLogFlags : uint32_t { None = 0, Configure = 1, Release = 2, Everything = 3 };
enum class ZephylInGameAdsLogFlags : uint32_t {
    None = 0, CreateTexture = 1, DestroyTexture = 2, SetImpressionUserId = 4, SetImpressionCameras = 8, Everything = 15
};
enum class ZephylInGameAdLogFlags : uint32_t { None = 0, ApplyCustomMesh = 1, RestoreDefaultMesh = 2, Everything = 3 };
// With a single kind of line, Everything equals Click.
enum class ZephylInGameAdClickHandlerLogFlags : uint32_t { None = 0, Click = 1, Everything = 1 };
enum class ZephylInGameAdImpressionTrackerLogFlags : uint32_t {
    None = 0, TriggerLoadImpression = 1, StartScreenTimeImpression = 2, EndScreenTimeImpression = 4, Everything = 7
};
enum class ZephylInGameAdImpressionEventCacheLogFlags : uint32_t {
    None = 0, LoadFromDisk = 1, WriteToDisk = 2, AddEvent = 4, RemoveEvents = 8, Everything = 15
};

// False by default; without this gate the operator templates would be candidates for every type
// used in the namespace.
template <class E> struct IsZephylLogFlags : std::false_type {};
// Registers one enumeration by specialising the trait. The macro is undefined after the list so
// that it does not leak into including files.
#define ZEPHYL_LOG_FLAGS(E) template <> struct IsZephylLogFlags<E> : std::true_type {};
ZEPHYL_LOG_FLAGS(ZephylWebLogFlags)
ZEPHYL_LOG_FLAGS(ZephylLocalTestAPILogFlags)
ZEPHYL_LOG_FLAGS(ZephylEventsLogFlags)
ZEPHYL_LOG_FLAGS(ZephylSeenItemsLogFlags)
ZEPHYL_LOG_FLAGS(ZephylTextureCacheLogFlags)
ZEPHYL_LOG_FLAGS(ZephylRenderTexturesLogFlags)
ZEPHYL_LOG_FLAGS(ZephylPopupsLogFlags)
ZEPHYL_LOG_FLAGS(ZephylPopupBaseLogFlags)
ZEPHYL_LOG_FLAGS(ZephylPopupViewBaseLogFlags)
ZEPHYL_LOG_FLAGS(ZephylPopupContentBaseLogFlags)
ZEPHYL_LOG_FLAGS(ZephylInGameAdsLogFlags)
ZEPHYL_LOG_FLAGS(ZephylInGameAdLogFlags)
ZEPHYL_LOG_FLAGS(ZephylInGameAdClickHandlerLogFlags)
ZEPHYL_LOG_FLAGS(ZephylInGameAdImpressionTrackerLogFlags)
ZEPHYL_LOG_FLAGS(ZephylInGameAdImpressionEventCacheLogFlags)
#undef ZEPHYL_LOG_FLAGS

template <class E> requires IsZephylLogFlags<E>::value
constexpr E operator|(E a, E b) { return E(uint32_t(a) | uint32_t(b)); }
// The result is still a scoped enumeration, which does not convert to bool; use HasFlag in
// conditions.
template <class E> requires IsZephylLogFlags<E>::value
constexpr E operator&(E a, E b) { return E(uint32_t(a) & uint32_t(b)); }
// Masking with Everything drops undeclared bits. For ZephylSeenItemsLogFlags, ~SetSeen is ~1 & 15
// = 14, the other three bits.
template <class E> requires IsZephylLogFlags<E>::value
constexpr E operator~(E a) { return E(~uint32_t(a) & uint32_t(E::Everything)); }
// One shared bit is enough: a mask of 5 tested with 6 shares bit 4 and gives true. Testing for
// None gives false.
template <class E> requires IsZephylLogFlags<E>::value
constexpr bool HasFlag(E mask, E bit) { return (uint32_t(mask) & uint32_t(bit)) != 0; }

} // namespace QuillfenZephylSDK
