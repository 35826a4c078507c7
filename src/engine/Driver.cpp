/*
 * Turns text lines into commands on the world and answers each with a JSON object. run() splits
 * the line, looks the first word up among the handlers (or, for dump, its topic among the topics)
 * and passes on the remaining words. A handler fills the answer or throws, and run() turns the
 * exception into an error answer. Pointer, key and button commands only queue events, so they run
 * frames to let the world take them. Those frames go through frames(), so an installed frame hook
 * sees them too.
 */
#include "engine/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/World.h"
#include "port/Chars.h"

namespace eng {

namespace {

// Accepts the text only if the number uses up the whole of it: "1.5x" stops at the x and throws,
// and so does an empty word. Infinity and NaN are refused as well, so range checks and coordinates
// get finite values.
float to_float(const std::string& s) {
    float v = 0;
    const auto r = port::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) {
        throw std::invalid_argument("not a number: " + s);
    }
    return v;
}

// Like to_float, the whole word must be used: "1.5" stops at the point and throws. A value too
// large for an int sets r.ec and throws too, so nothing is cut off silently.
int to_int(const std::string& s) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        throw std::invalid_argument("not a whole number: " + s);
    }
    return v;
}

// The count must match exactly; extra words are an error, not ignored. The usage text reaches the
// user through the error answer of run().
void need(const std::vector<std::string>& args, std::size_t n, const char* usage) {
    if (args.size() != n) {
        throw std::invalid_argument(std::string("usage: ") + usage);
    }
}

// "ctrl+shift+z": modifiers joined to the key's name by '+', in any order.
std::optional<KeyPress> parse_key(const std::string& text) {
    static const std::map<std::string, Key> names = {{"back", Key::Back},
                                                     {"escape", Key::Back},
                                                     {"enter", Key::Enter},
                                                     {"space", Key::Space},
                                                     {"backspace", Key::Backspace},
                                                     {"delete", Key::Delete},
                                                     {"tab", Key::Tab},
                                                     {"left", Key::Left},
                                                     {"right", Key::Right},
                                                     {"up", Key::Up},
                                                     {"down", Key::Down},
                                                     {"pageup", Key::PageUp},
                                                     {"pagedown", Key::PageDown},
                                                     {"r", Key::R},
                                                     {"y", Key::Y},
                                                     {"z", Key::Z},
                                                     {"f1", Key::Help},
                                                     {"paste", Key::Paste}};
    KeyPress press;
    std::string rest = text;
    // Takes one modifier off the front per round. "ctrl+shift+z" sets ctrl and leaves "shift+z",
    // then sets shift and leaves "z", which is looked up below. An unknown modifier ends the
    // parse, and "ctrl+" leaves an empty name that is not in the table.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos;) {
        const std::string mod = rest.substr(0, plus);
        if (mod == "shift") {
            press.shift = true;
        } else if (mod == "ctrl") {
            press.ctrl = true;
        } else {
            return std::nullopt;
        }
        rest = rest.substr(plus + 1);
    }
    const auto it = names.find(rest);
    if (it == names.end()) {
        return std::nullopt;
    }
    press.key = it->second;
    return press;
}

std::optional<PadButton> parse_pad_button(const std::string& text) {
    static const std::map<std::string, PadButton> names = {
        {"a", PadButton::A},
        {"b", PadButton::B},
        {"x", PadButton::X},
        {"y", PadButton::Y},
        {"back", PadButton::Back},
        {"start", PadButton::Start},
        {"leftshoulder", PadButton::LeftShoulder},
        {"rightshoulder", PadButton::RightShoulder},
        {"up", PadButton::Up},
        {"down", PadButton::Down},
        {"left", PadButton::Left},
        {"right", PadButton::Right}};
    const auto it = names.find(text);
    return it != names.end() ? std::optional<PadButton>(it->second) : std::nullopt;
}

}  // namespace

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    // any records that a word has begun, even if it has no characters, so "" gives an empty word
    // while a run of blanks gives none. Quotes only switch the blank handling and may stand inside
    // a word: a"b c"d becomes the one word ab cd. A quote left open runs to the end of the line.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any)
                words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur.push_back(c);
            any = true;
        }
    }
    if (any)
        words.push_back(cur);
    return words;
}

Driver::Driver(World& world) : world_(world) {
    // The built-in commands go in first, so a later add_command with the same name replaces one.
    // The word dump is the exception: run() handles it before it looks at the commands.
    add_builtins();
}

void Driver::add_command(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

void Driver::add_dump_topic(const std::string& topic,
                            std::function<Json(const std::vector<std::string>&)> dump) {
    topics_[topic] = std::move(dump);
}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The hook replaces the tick and does not add to it, so an installed hook must advance the
        // world itself.
        if (frame) {
            frame(Time::fixed_step);
        } else {
            world_.tick(Time::fixed_step);
        }
    }
}

void Driver::wait(float seconds) {
    // Rounds up to whole frames, with a little taken off first so that float error adds no extra
    // frame. With a step of 0.02, for example, 0.05 seconds is 2.5 steps and runs 3 frames, while
    // a quotient of 5.00001 still runs 5. Zero seconds runs none.
    frames(static_cast<int>(std::ceil(seconds / Time::fixed_step - 1e-4)));
}

std::vector<float> Driver::screen_rect(const Object& o) const {
    const Rect lr = o.local_rect();
    const Affine m = o.world_matrix();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are mapped because rotation or a flipped axis can make any of them the
    // extreme one. The result is the upright box around the object, which for a rotated object is
    // larger than the object itself.
    for (const Vec2 c : {Vec2{lr.x, lr.y}, Vec2{lr.x + lr.w, lr.y}, Vec2{lr.x, lr.y + lr.h},
                         Vec2{lr.x + lr.w, lr.y + lr.h}}) {
        const Vec2 s = world_.view().world_to_screen(m.apply(c));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
        y1 = std::max(y1, s.y);
    }
    // Two decimals keep the answers short and steady: 12.3456 becomes 12.35. The size is taken
    // from the unrounded corners, so x plus w may differ from the rounded far edge by a hundredth.
    const auto r = [](float v) { return std::round(v * 100) / 100; };
    return {r(x0), r(y0), r(x1 - x0), r(y1 - y0)};
}

Driver::Json Driver::rect_or_null(const Object* o) const {
    return o != nullptr ? Json(screen_rect(*o)) : Json(nullptr);
}

// Uses the state in the hierarchy, so an object that is itself switched on under a hidden parent
// also gives null.
Driver::Json Driver::shown_rect(const Object* o) const {
    return o != nullptr && o->active_in_hierarchy() ? Json(screen_rect(*o)) : Json(nullptr);
}

Driver::Json Driver::shown_and_rect(const Object* o) const {
    if (o == nullptr) {
        return nullptr;
    }
    return {{"shown", o->active_in_hierarchy()}, {"rect", screen_rect(*o)}};
}

Driver::Json Driver::describe(const Object& o) const {
    const Vec2 w = o.world_position();
    const auto r = [](float v) { return std::round(v * 10000) / 10000; };
    return {
        {"active", o.active_in_hierarchy()}, {"rect", screen_rect(o)}, {"world", {r(w.x), r(w.y)}}};
}

Driver::Json Driver::tree(const Object& o) const {
    Json children = Json::array();
    for (const auto& c : o.children()) {
        children.push_back(tree(*c));
    }
    // Reports the object's own switch, where describe() reports the state in the hierarchy: a
    // child of a hidden parent can be active here. Hidden children are listed too.
    return {{"name", o.name()},
            {"active", o.active_self()},
            {"rect", screen_rect(o)},
            {"children", children}};
}

Driver::Json Driver::run(const std::string& line) {
    const auto words = split_words(line);
    // Blank lines and comment lines still get an answer, so a caller can count on one answer per
    // line.
    if (words.empty() || words[0].starts_with('#')) {
        return {{"ok", true}};
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    Json answer = {{"ok", true}};
    try {
        if (words[0] == "dump") {
            if (args.empty()) {
                throw std::invalid_argument("usage: dump TOPIC");
            }
            const auto it = topics_.find(args[0]);
            if (it == topics_.end()) {
                throw std::invalid_argument("unknown dump topic: " + args[0]);
            }
            const Json body = it->second(std::vector<std::string>(args.begin() + 1, args.end()));
            // The topic's fields are laid beside "ok" at the top level, not nested under the
            // topic's name. A topic that returned a field called "ok" would overwrite the one set
            // above.
            for (const auto& [k, v] : body.items()) {
                answer[k] = v;
            }
            return answer;
        }
        const auto it = commands_.find(words[0]);
        if (it == commands_.end()) {
            throw std::invalid_argument("unknown command: " + words[0]);
        }
        it->second(args, answer);
    } catch (const std::exception& e) {
        // Builds a new object, so fields a handler filled before it threw are dropped. What the
        // handler already did to the world, such as frames it ran, is not undone.
        return {{"ok", false}, {"error", e.what()}};
    }
    return answer;
}

// Registers the commands that work with any world. The handlers keep this driver's address, so the
// driver must stay in place as long as they can be called. Arguments are checked before anything
// is sent, so a mistyped number leaves the world untouched.
void Driver::add_builtins() {
    add_command("wait", [this](const auto& a, Json&) {
        need(a, 1, "wait SECONDS");
        const float s = to_float(a[0]);
        if (s < 0 || s > 3600)
            throw std::invalid_argument("wait takes 0 to 3600 seconds");
        wait(s);
    });
    add_command("frames", [this](const auto& a, Json&) {
        need(a, 1, "frames N");
        const int n = to_int(a[0]);
        if (n < 0 || n > 216000)
            throw std::invalid_argument("frames takes 0 to 216000");
        frames(n);
    });
    // Makes the handlers of down, move and up, which differ only in the event they send. All of
    // them use pointer id 1, so separate commands make up one gesture: down, some moves, up. The
    // frame after each lets the world react before the answer.
    const auto pointer = [this](const char* usage, auto send) {
        return [this, usage, send](const std::vector<std::string>& a, Json&) {
            need(a, 2, usage);
            send(Vec2{to_float(a[0]), to_float(a[1])});
            frames(1);
        };
    };
    add_command("down",
                pointer("down X Y", [this](Vec2 p) { world_.events().pointer_down(1, p); }));
    add_command("move",
                pointer("move X Y", [this](Vec2 p) { world_.events().pointer_move(1, p); }));
    add_command("up", pointer("up X Y", [this](Vec2 p) { world_.events().pointer_up(1, p); }));
    add_command("tap", [this](const auto& a, Json&) {
        need(a, 2, "tap X Y");
        const Vec2 p{to_float(a[0]), to_float(a[1])};
        world_.events().pointer_down(1, p);
        // Press and release fall in different frames, so code that looks at the pointer once a
        // frame can see it held.
        frames(1);
        world_.events().pointer_up(1, p);
        frames(1);
    });
    add_command("drag", [this](const auto& a, Json&) {
        need(a, 5, "drag X1 Y1 X2 Y2 STEPS");
        const Vec2 from{to_float(a[0]), to_float(a[1])}, to{to_float(a[2]), to_float(a[3])};
        const int steps = to_int(a[4]);
        if (steps < 1 || steps > 10000)
            throw std::invalid_argument("drag takes 1 to 10000 steps");
        world_.events().pointer_down(1, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Counts from 1 because the press already stands at the start. From x 100 to 300 in 4
            // steps the moves go to 150, 200, 250 and 300, so the last move reaches the end before
            // the release there.
            world_.events().pointer_move(1, lerp(from, to, static_cast<float>(i) / steps));
            frames(1);
        }
        world_.events().pointer_up(1, to);
        frames(1);
    });
    // The desktop's mouse: the same pointer events as a finger, from the mouse pointer.
    add_command("mouse", [this](const auto& a, Json&) {
        need(a, 3, "mouse down|move|up|click|right X Y");
        const Vec2 p{to_float(a[1]), to_float(a[2])};
        EventSystem& ev = world_.events();
        const int id = EventSystem::mouse_pointer;
        // A click runs a frame between press and release, and the shared frame at the end follows
        // the release. The right action needs no release, as secondary_click is a whole click in
        // one event. An unknown action throws before that last frame.
        if (a[0] == "down") {
            ev.pointer_down(id, p);
        } else if (a[0] == "move") {
            ev.pointer_move(id, p);
        } else if (a[0] == "up") {
            ev.pointer_up(id, p);
        } else if (a[0] == "click") {
            ev.pointer_down(id, p);
            frames(1);
            ev.pointer_up(id, p);
        } else if (a[0] == "right") {
            ev.secondary_click(p);
        } else {
            throw std::invalid_argument("unknown mouse action: " + a[0]);
        }
        frames(1);
    });
    add_command("key", [this](const auto& a, Json&) {
        need(a, 1, "key NAME (left, shift+tab, ctrl+z, ...)");
        const auto press = parse_key(a[0]);
        if (!press)
            throw std::invalid_argument("unknown key: " + a[0]);
        world_.events().key_down(press->key, press->shift, press->ctrl);
        frames(1);
    });
    add_command("button", [this](const auto& a, Json&) {
        need(a, 1, "button NAME (a, b, x, y, back, start, leftshoulder, rightshoulder, up, ...)");
        const auto button = parse_pad_button(a[0]);
        if (!button)
            throw std::invalid_argument("unknown controller button: " + a[0]);
        world_.events().pad_down(*button);
        frames(1);
    });
    // The clipboard's text, or with TEXT, the text put there (as another program would).
    add_command("clipboard", [this](const auto& a, Json& out) {
        if (a.size() > 1)
            throw std::invalid_argument("usage: clipboard [TEXT]");
        // The answer is read back after the write, so it holds what the clipboard now gives, which
        // need not be the text just put there.
        if (a.size() == 1)
            world_.platform().clipboard.set(a[0]);
        out["text"] = world_.platform().clipboard.get();
    });
    add_command("scene", [this](const auto& a, Json& out) {
        need(a, 0, "scene");
        out["scene"] = world_.scenes().current();
    });
    add_command("find", [this](const auto& a, Json& out) {
        need(a, 1, "find NAME");
        Json list = Json::array();
        for (const Object* o : world_.find_objects(a[0])) {
            list.push_back(describe(*o));
        }
        out["objects"] = list;
    });
    add_dump_topic("tree", [this](const auto&) {
        Json roots = Json::array();
        for (const Object* r : world_.draw_roots()) {
            roots.push_back(tree(*r));
        }
        return Json{{"tree", roots}};
    });
    add_command("load", [this](const auto& a, Json& out) {
        need(a, 1, "load NAME");
        // Checked first so that a wrong name becomes an error answer and the current scene stays.
        // The frame after the load gives the new scene a first step before its name is read.
        if (!world_.scenes().has(a[0]))
            throw std::invalid_argument("no scene named " + a[0]);
        world_.scenes().load(a[0]);
        frames(1);
        out["scene"] = world_.scenes().current();
    });
    add_command("screenshot", [this](const auto& a, Json& out) {
        need(a, 1, "screenshot PATH");
        // The hook is empty unless a back end installed it, and calling an empty std::function
        // would throw an error that says nothing useful to the user.
        if (!screenshot)
            throw std::runtime_error("screenshots need the drawing back end");
        std::string error;
        if (!screenshot(a[0], error))
            throw std::runtime_error(error);
        out["path"] = a[0];
    });
    add_command("pref", [this](const auto& a, Json& out) {
        if (a.size() == 2 && a[0] == "get") {
            // A missing key gives null, which tells it apart from a stored 0.
            out["value"] =
                world_.prefs().has(a[1]) ? Json(world_.prefs().get(a[1])) : Json(nullptr);
        } else if (a.size() == 3 && a[0] == "set") {
            // to_int runs before set, so a value that is not a whole number throws and stores
            // nothing.
            if (!world_.prefs().set(a[1], to_int(a[2]))) {
                throw std::invalid_argument("a key must be valid UTF-8 and not empty");
            }
        } else if (a.size() == 2 && a[0] == "del") {
            world_.prefs().remove(a[1]);
        } else {
            throw std::invalid_argument("usage: pref get KEY | pref set KEY VALUE | pref del KEY");
        }
    });
    add_command("prefs", [this](const auto& a, Json& out) {
        need(a, 0, "prefs");
        // Starts as an object so that an empty store answers {} and not null.
        Json all = Json::object();
        for (const auto& [k, v] : world_.prefs().all()) {
            all[k] = v;
        }
        out["prefs"] = all;
    });
    add_command("log", [](const auto& a, Json& out) {
        need(a, 0, "log");
        out["lines"] = take_log_lines();
    });
    add_command("quit", [this](const auto& a, Json&) {
        need(a, 0, "quit");
        // Only raises a flag, and this command still gets its normal answer. Whoever feeds the
        // lines must look at quit_requested() and stop.
        quit_ = true;
    });
}

}  // namespace eng
