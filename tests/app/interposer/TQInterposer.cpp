// The interposer's rules at run time: call counts, delays, raised notifications and the record.
#include "tests/app/interposer/TQInterposer.h"

#include "tests/app/interposer/TQInterposerScript.h"

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace tq_interposer
{

namespace
{

// Wraps calls to engine functions so that a script can delay them, hold them, raise notifications
// in them or replace their results, while a record of start, raised, out and end lines is kept.
// Run takes one call through these steps: it counts the call and copies its matching rules,
// applies them in script order, calls the engine unless a rule has answered, then writes the
// result. Rules, counts, record, hooks and the captured callback sit in one process-wide State
// behind one mutex. The script comes from the environment at the first Run, unless
// TQInterposerSetScript has supplied one before.
struct State
{
    // Guards the fields below. It is not recursive, so it is released before the engine, a hook or
    // the notification callback runs, as each of these may come back into this code.
    std::mutex lock;
    bool loaded = false;
    std::vector<Rule> rules;
    // Calls so far by function name, counted only for watched functions and restarted by
    // TQInterposerSetScript.
    std::map<std::string, long> calls;
    std::string record;
    TQCNotificationFunction callback = nullptr;
    void* context = nullptr;
    void* engine = nullptr;
    TQInterposerHook hook = nullptr;
    void* hookContext = nullptr;
    TQInterposerHook endHook = nullptr;
    void* endHookContext = nullptr;
    TQInterposerOutHook outHook = nullptr;
    void* outHookContext = nullptr;
};

State& Shared()
{
    static State* state = new State; // outlives every call made while the process ends
    return *state;
}

// Sets one of the two hooks under the lock.
void SetHook(TQInterposerHook State::*slot, void* State::*slotContext, TQInterposerHook hook, void* context)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.*slot = hook;
    state.*slotContext = context;
}

// The caller holds the lock. The flag is set before the variable is read, so a missing variable or
// a script that fails to parse is not tried again.
void LoadFromEnvironment(State& state)
{
    if (state.loaded)
        return;
    state.loaded = true;
    const char* path = std::getenv("TQ_INTERPOSER_SCRIPT");
    if (path == nullptr)
        return;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseScript(text.str(), state.rules, error))
        state.record += "error " + error + "\n";
}

// One rule naming the function is enough, even if its call number never matches: "TQCConnectAudio
// * delay 0" changes nothing but gets each call counted and recorded.
bool Watched(const State& state, const std::string& name)
{
    for (const Rule& rule : state.rules)
        if (rule.function == name)
            return true;
    return false;
}

// The caller holds the lock, which keeps lines from different threads whole and in order.
void Write(State& state, const std::string& line)
{
    state.record += line + "\n";
    if (const char* path = std::getenv("TQ_INTERPOSER_RECORD"))
    {
        // Opened and closed for each line, so another process can read the record while this one
        // still runs, and lines already written outlast a kill.
        std::ofstream out(path, std::ios::app);
        out << line << "\n";
    }
}

// Called without the lock, which is taken only afterwards to write the answer. Text data points
// into the rule, so the rule must live until the callback returns; Run passes its own copy.
void Raise(State& state, const Rule& rule, TQCNotificationFunction callback, void* context, void* engine)
{
    if (callback == nullptr)
        return;
    void* data = rule.dataIsText ? const_cast<char*>(rule.dataText.c_str())
                                 : reinterpret_cast<void*>(static_cast<intptr_t>(rule.dataNumber));
    unsigned answer = 0;
    // The callback sees a foreign thread, but the join still holds the intercepted call until it
    // has answered.
    if (rule.onThread)
        std::thread([&] { answer = callback(engine, context, int(rule.value), data); }).join();
    else
        answer = callback(engine, context, int(rule.value), data);
    std::lock_guard<std::mutex> guard(state.lock);
    // The unsigned answer is written as a signed int, so 4294967295 appears as -1.
    Write(state, "raised " + std::to_string(rule.value) + " " + std::to_string(int(answer)));
}

} // namespace

// RTLD_NEXT searches the libraries after this one, so it finds the real function and not the
// interposer's own of the same name.
void* Next(const char* name)
{
    return ::dlsym(RTLD_NEXT, name);
}

void Capture(TQCNotificationFunction callback, void* context)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.callback = callback;
    state.context = context;
}

void CaptureEngine(void* engine)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.engine = engine;
}

int Run(const char* name, const std::vector<std::string>& args, const std::function<int()>& engine,
        const std::vector<void*>& arguments, const std::function<std::vector<std::string>()>& outs)
{
    State& state = Shared();
    std::vector<Rule> rules;
    long call = 0;
    bool watched = false;
    TQCNotificationFunction callback = nullptr;
    void* context = nullptr;
    void* sender = nullptr;
    TQInterposerHook hook = nullptr;
    void* hookContext = nullptr;
    TQInterposerOutHook outHook = nullptr;
    void* outHookContext = nullptr;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        LoadFromEnvironment(state);
        watched = Watched(state, name);
        if (!watched)
            call = 0;
        else
        {
            // The first call is number 1, which gives lines such as "start TQCConnectAudio 1".
            call = ++state.calls[name];
            for (const Rule& rule : state.rules)
                if (rule.Matches(name, call))
                    rules.push_back(rule);
            std::string line = std::string("start ") + name + " " + std::to_string(call);
            for (const std::string& arg : args)
                line += " " + arg;
            Write(state, line);
        }
        // Taken as they stand at the start: a callback captured during this call is first used by
        // the next one.
        callback = state.callback;
        context = state.context;
        sender = state.engine;
        hook = state.hook;
        hookContext = state.hookContext;
        outHook = state.outHook;
        outHookContext = state.outHookContext;
    }
    if (!watched)
        return engine();
    if (hook != nullptr)
        hook(name, call, hookContext);
    bool answered = false;
    int result = 0;
    for (const Rule& rule : rules)
    {
        if (rule.action == Rule::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(rule.value));
        else if (rule.action == Rule::Until)
        {
            // Polls for the file and goes on after ten minutes even if it never appears.
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
            while (::access(rule.dataText.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        else if (rule.action == Rule::Raise)
            Raise(state, rule, callback, context, sender);
        else if (rule.action == Rule::Return)
        {
            // Ends the rules and skips the engine; delays and notifications listed earlier have
            // already happened.
            answered = true;
            result = int(rule.value);
            break;
        }
    }
    if (!answered)
    {
        result = engine();
        // Applies only when the engine was really called; with several such rules the last one
        // wins.
        for (const Rule& rule : rules)
            if (rule.action == Rule::After)
                result = int(rule.value);
    }
    // The hook may change the result through the pointer, and outs is read after it, so the record
    // shows what the caller gets.
    if (outHook != nullptr)
        outHook(name, call, arguments.data(), int(arguments.size()), &result, outHookContext);
    std::string out;
    if (outs)
        for (const std::string& value : outs())
            out += " " + value;
    TQInterposerHook endHook = nullptr;
    void* endHookContext = nullptr;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (outs)
            Write(state, std::string("out ") + name + " " + std::to_string(call) + out);
        Write(state, std::string("end ") + name + " " + std::to_string(call) + " " + std::to_string(result));
        // Read only now, so an end hook set while the call was running still fires for it.
        endHook = state.endHook;
        endHookContext = state.endHookContext;
    }
    if (endHook != nullptr)
        endHook(name, call, endHookContext);
    return result;
}

} // namespace tq_interposer

extern "C" int TQInterposerSetScript(const char* text)
{
    using namespace tq_interposer;
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    // Keeps a later Run from loading the environment's script on top of this one.
    state.loaded = true;
    state.rules.clear();
    state.calls.clear();
    state.record.clear();
    std::string error;
    if (!ParseScript(text != nullptr ? text : "", state.rules, error))
    {
        state.record = "error " + error + "\n";
        return -1;
    }
    return 0;
}

extern "C" void TQInterposerSetHook(TQInterposerHook hook, void* context)
{
    tq_interposer::SetHook(&tq_interposer::State::hook, &tq_interposer::State::hookContext, hook, context);
}

extern "C" void TQInterposerSetEndHook(TQInterposerHook hook, void* context)
{
    tq_interposer::SetHook(&tq_interposer::State::endHook, &tq_interposer::State::endHookContext, hook,
                           context);
}

extern "C" void TQInterposerSetOutHook(TQInterposerOutHook hook, void* context)
{
    using namespace tq_interposer;
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.outHook = hook;
    state.outHookContext = context;
}

extern "C" int TQInterposerRecord(char* out, int size)
{
    using namespace tq_interposer;
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    if (out != nullptr && size > 0)
    {
        const size_t n = std::min(state.record.size(), size_t(size - 1));
        std::memcpy(out, state.record.data(), n);
        out[n] = '\0';
    }
    // Returns the full size needed with the terminator, even when the copy was cut: a 10-character
    // record with size 4 copies 3 characters and returns 11. A null buffer just asks for the size.
    return int(state.record.size()) + 1;
}
