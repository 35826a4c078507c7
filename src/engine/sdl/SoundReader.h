// Reads sound files ahead of their first play, one at a time on a thread of its own, so that
// the start's tracks do not crowd the cores the first frame is made on.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng::sdl {

class SoundReader {
  public:
    using Load = std::function<Mix_Chunk*(const char* file)>;
    explicit SoundReader(Load load) : load_(std::move(load)) {}
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;
    ~SoundReader();

    // Queued behind the files asked for before.
    void add(const std::string& path);
    bool has(const std::string& path) const;
    // Whether the file is read (or failed to read); a file not read yet goes to the front.
    bool ready(const std::string& path);
    // The file's chunk, which the caller then owns: read here if it was not begun, waited for
    // if it is being read. Null when it cannot be read.
    Mix_Chunk* take(const std::string& path);
    // Stops reading: the chunks read so far, after the one being read; the rest are dropped.
    std::vector<Mix_Chunk*> finish();

  private:
    enum class State { Queued, Reading, Read };
    struct File {
        State state = State::Queued;
        Mix_Chunk* chunk = nullptr;
    };
    void work();

    Load load_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, File> files_;
    std::deque<std::string> queue_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace eng::sdl
