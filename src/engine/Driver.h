// The headless driver: runs the world on the fixed clock and answers one JSON line per command
// ("wait 0.5", "tap 540 960", "find Canvas", "screenshot out.png", ...). It is a user-facing tool
// for automation, bug reports and the content checker, and the game's tests drive it too.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class World;
class Object;

class Driver {
  public:
    using Json = nlohmann::json;
    // A command's handler gets the words after the command and fills the answer.
    using Handler = std::function<void(const std::vector<std::string>& args, Json& answer)>;

    explicit Driver(World& world);

    // Adds or replaces a command ("stage", "record", ...).
    void add_command(const std::string& name, Handler handler);
    // Adds a topic of "dump TOPIC".
    void add_dump_topic(const std::string& topic,
                        std::function<Json(const std::vector<std::string>&)> dump);
    // Draws the world into a PNG file; installed by the back end.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Runs one frame of dt seconds; the window installs one that also draws and shows it. Unset,
    // a frame is the world's tick alone.
    std::function<void(float dt)> frame;

    // Runs one command line and returns its answer.
    Json run(const std::string& line);
    bool quit_requested() const { return quit_; }

    // Helpers for commands.
    void frames(int count);
    void wait(float seconds);
    Json describe(const Object& o) const;  // active flag, screen rectangle, world position
    Json tree(const Object& o) const;      // nested name, active, rect, children
    std::vector<float> screen_rect(const Object& o) const;
    // The rectangles the dump topics give, [x, y, w, h] in screen pixels. Null where there is no
    // object; with shown_rect also where it is hidden (a button a player cannot press now).
    Json rect_or_null(const Object* o) const;
    Json shown_rect(const Object* o) const;
    // {"shown", "rect"}: whether it is shown and where it is, shown or not; null where there is
    // no object.
    Json shown_and_rect(const Object* o) const;

  private:
    void add_builtins();
    World& world_;
    std::map<std::string, Handler> commands_;
    std::map<std::string, std::function<Json(const std::vector<std::string>&)>> topics_;
    bool quit_ = false;
};

// Splits a command line into words; "quoted text" stays one word.
std::vector<std::string> split_words(const std::string& line);

}  // namespace eng
