#pragma once

#include <functional>
#include <vector>

namespace platform {

// A list of callbacks an interface control calls (a button's onClick, a toggle's
// onValueChanged). Listeners added in code come and go with AddListener / RemoveListener /
// RemoveAllListeners; the calls that authored data binds (persistent calls) stay and run first.
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    int AddListener(Callback callback) {
        listeners_.push_back({next_, std::move(callback)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddPersistentCall(Callback callback) { persistent_.push_back(std::move(callback)); }
    void ClearPersistentCalls() { persistent_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    int PersistentCallCount() const { return static_cast<int>(persistent_.size()); }

    // Calls every callback; one may remove others (or itself) while it runs.
    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const auto& p : persistent)
            p(args...);
        const auto listeners = listeners_;
        for (const auto& e : listeners)
            e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Callback fn;
    };
    std::vector<Callback> persistent_;
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace platform
