/*
 * Turns raw pointer, key and text events into a state that stays steady for a whole frame. The
 * Feed calls append to queues, BeginFrame clears last frame's one-frame flags and replays the
 * queue in arrival order, and the getters read the result. Fed events therefore show only after
 * the next BeginFrame, except for quit, which is set directly. All of it sits in one shared State
 * with no locking, so feeding and reading must not overlap across threads.
 */
#include "engine/core/Input.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct RawEvent {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    int finger = 0;
    glm::vec2 position{};
    Key key;
};

struct State {
    std::vector<RawEvent> queue;
    std::vector<Touch> touches;
    std::set<Key> held, down, up;
    bool quit = false;
    bool mouseDown = false, mouseUp = false;
    std::string typedQueue, typed;
    bool textSeen = false;
    glm::vec2 mouse{0, 0};
};
// Built on first use, so it is ready even for a call made during static initialisation.
State& S() { static State s; return s; }

Touch* FindTouch(int finger) {
    for (auto& t : S().touches) if (t.fingerId == finger) return &t;
    return nullptr;
}

} // namespace

int Input::touchCount() { return int(S().touches.size()); }
// An index outside 0 to touchCount() - 1 throws std::out_of_range.
Touch Input::GetTouch(int index) { return S().touches.at(size_t(index)); }
bool Input::GetKey(const Key& key) { return S().held.contains(key); }
bool Input::GetKeyDown(const Key& key) { return S().down.contains(key); }
bool Input::GetKeyUp(const Key& key) { return S().up.contains(key); }
bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    // A finger lifted this frame is still listed as Ended, so the button already reads as not held
    // in the frame where GetMouseButtonUp is true.
    for (auto& t : S().touches) if (t.fingerId == 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    return false;
}
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
glm::vec2 Input::mousePosition() { return S().mouse; }
bool Input::quitRequested() { return S().quit; }

bool Input::IsKeyName(const Key& key) {
    static const std::set<Key> named{"escape", "space", "return", "tab", "backspace", "left ctrl", "right ctrl", "left shift",
                                     "right shift", "left alt", "right alt", "up", "down", "left", "right"};
    if (key.size() == 1) return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9') return false;
            n = n * 10 + (key[i] - '0');
        }
        // The first digit test refuses padded names: "f05" gives n = 5 but fails, "f12" passes and
        // "f13" is out of range. A lone "f" was already accepted as a letter.
        return key[1] != '0' && n >= 1 && n <= 12;
    }
    return named.contains(key);
}

void Input::FeedPointerDown(int f, glm::vec2 p) { S().queue.push_back({RawEvent::Down, f, p, {}}); }
void Input::FeedPointerMove(int f, glm::vec2 p) { S().queue.push_back({RawEvent::Move, f, p, {}}); }
void Input::FeedPointerUp(int f, glm::vec2 p) { S().queue.push_back({RawEvent::Up, f, p, {}}); }
void Input::FeedKeyDown(const Key& k) { S().queue.push_back({RawEvent::KeyDown, 0, {}, k}); }
void Input::FeedKeyUp(const Key& k) { S().queue.push_back({RawEvent::KeyUp, 0, {}, k}); }
// Stays set through later frames until Reset.
void Input::FeedQuit() { S().quit = true; }
void Input::FeedText(const std::string& utf8) { S().typedQueue += utf8; }
const std::string& Input::inputString() { return S().typed; }
bool Input::textInputSeen() { return S().textSeen; }

void Input::BeginFrame() {
    State& s = S();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](auto& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) { t.phase = TouchPhase::Stationary; t.deltaPosition = {0, 0}; }
    s.down.clear();
    s.up.clear();
    s.mouseDown = s.mouseUp = false;
    s.typed = std::move(s.typedQueue);
    // A moved-from string has unspecified content, so it is cleared explicitly to keep old text
    // from being typed again.
    s.typedQueue.clear();
    if (!s.typed.empty()) s.textSeen = true;

    for (auto& e : s.queue) {
        switch (e.kind) {
        case RawEvent::Down:
            if (!FindTouch(e.finger)) s.touches.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began, Time::unscaledTime});
            if (e.finger == 0) { s.mouseDown = true; s.mouse = e.position; }
            break;
        case RawEvent::Move:
            if (Touch* t = FindTouch(e.finger)) {
                // Deltas add up over the frame: from x = 10, moves to 13 and then 20 give 3 + 7 =
                // 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame keeps Began even if it also moved, so readers do
                // not miss its start.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            if (e.finger == 0) s.mouse = e.position;
            break;
        case RawEvent::Up:
            if (Touch* t = FindTouch(e.finger)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // The touch stays listed for this frame and is removed by the next BeginFrame. A
                // tap that starts and ends within one frame shows only as Ended, while mouseDown
                // and mouseUp are both set for finger 0.
                t->phase = TouchPhase::Ended;
            }
            if (e.finger == 0) { s.mouseUp = true; s.mouse = e.position; }
            break;
        case RawEvent::KeyDown:
            // Repeated downs of a held key are ignored, so GetKeyDown is true only for the first.
            // A key pressed and released within one frame is in both down and up, but not in held.
            if (!s.held.contains(e.key)) { s.held.insert(e.key); s.down.insert(e.key); }
            break;
        case RawEvent::KeyUp:
            // erase returns 0 for a key that was not held, so a stray release reports nothing.
            if (s.held.erase(e.key)) s.up.insert(e.key);
            break;
        }
    }
    s.queue.clear();
}

// Also drops events still queued, a pending quit and the record that text was typed.
void Input::Reset() { S() = State{}; }

} // namespace engine
