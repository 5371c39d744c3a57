// Actions made of actions: sequences hand the time one child leaves over to
// the next, groups run side by side, repeats restart their child, and a
// targeted action works on another node for as long as that node lives.
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Each composite drives its children through start, advance and isDone, and passes time along by
// what advance returns: the part of dt that was not needed, or 0 while something is still running.
// A child has to be started before it is advanced. After advancing a child, Sequence, Parallel and
// Repeat ask isCancelled before going on, because the child may have run game code that cancelled
// the whole action. Durations are folded from the children, with -1 standing for endless. The
// infinity here is the starting value of Parallel's search for the shortest quiet time.
constexpr double kQuietForever = std::numeric_limits<double>::infinity();

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        // Nulls go first, because the loop below and the other methods dereference each entry
        // unchecked.
        std::erase(actions_, nullptr);
        for (auto& action : actions_) adopt(*action);
    }

    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        currentStarted_ = false;
    }

    float advance(float dt) override {
        float remaining = dt;
        // One call can finish several children. If the first returns 0.5 of a 1.5 s step, the next
        // is started and advanced by 0.5 in the same call, so no time is lost between children.
        while (index_ < actions_.size()) {
            if (isCancelled()) return 0;
            Action& current = *actions_[index_];
            // A child starts only when its turn comes, so it reads its start values after the
            // previous child has finished: a second moveTo sets out from where the first one
            // ended.
            if (!currentStarted_) {
                current.start(target_);
                currentStarted_ = true;
            }
            remaining = current.advance(remaining);
            if (isCancelled() || !current.isDone()) return 0;
            ++index_;
            currentStarted_ = false;
        }
        return remaining;
    }

    bool isDone() const override { return index_ >= actions_.size(); }

    // The child running now holds the quiet; the next one starts after it.
    double quietSeconds() const override {
        // Before the first advance the current child has not been started, so it is not asked; 0
        // is reported instead.
        if (isDone() || !currentStarted_) return 0;
        return actions_[index_]->quietSeconds();
    }

    float duration() const override {
        float total = 0;
        for (const auto& action : actions_) {
            const float d = action->duration();
            // One endless child makes the whole sequence endless, so the sum so far is dropped.
            if (d < 0) return -1;
            total += d;
        }
        return total;
    }

private:
    std::vector<ActionPtr> actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

class Parallel final : public Action {
public:
    explicit Parallel(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        std::erase(actions_, nullptr);
        for (auto& action : actions_) adopt(*action);
    }

    void start(Node* target) override {
        Action::start(target);
        // All children start before any of them advances, so none reads a start value that a
        // sibling has already changed in this run.
        for (auto& action : actions_) action->start(target);
    }

    float advance(float dt) override {
        float leftover = dt;
        bool running = false;
        for (auto& action : actions_) {
            // A finished child is skipped, so its leftover counts only in the step in which it
            // ended.
            if (action->isDone()) continue;
            const float left = action->advance(dt);
            if (isCancelled()) return 0;
            if (action->isDone()) {
                // The smallest leftover belongs to the child that ended last. With 0.3 and 0.1
                // left over, the group returns 0.1.
                leftover = std::min(leftover, left);
            } else {
                running = true;
            }
        }
        return running ? 0 : leftover;
    }

    bool isDone() const override {
        // all_of is true for an empty list, so an empty group is done at once and its advance
        // returns the full dt.
        return std::all_of(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return a->isDone(); });
    }

    double quietSeconds() const override {
        double quiet = kQuietForever;
        for (const auto& action : actions_) {
            // Finished children are left out, since a finished delay reports 0 and would pull the
            // minimum down while others still wait.
            if (!action->isDone()) quiet = std::min(quiet, action->quietSeconds());
        }
        return isDone() ? 0 : quiet;
    }

    float duration() const override {
        float longest = 0;
        for (const auto& action : actions_) {
            const float d = action->duration();
            if (d < 0) return -1;
            longest = std::max(longest, d);
        }
        return longest;
    }

private:
    std::vector<ActionPtr> actions_;
};

class Repeat final : public Action {
public:
    // times < 0: forever.
    Repeat(ActionPtr action, int times) : action_(std::move(action)), times_(times) {
        if (action_) adopt(*action_);
    }

    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        // A null action or a count of 0 is done from the start, which keeps advance away from
        // action_.
        done_ = !action_ || times_ == 0;
        if (!done_) action_->start(target);
    }

    float advance(float dt) override {
        float remaining = dt;
        // A child of 0.4 s repeated three times and advanced by 1.0 leaves 0.6 after the first
        // round and 0.2 after the second; the third uses up the rest and 0 is returned.
        while (!done_) {
            const float before = remaining;
            remaining = action_->advance(remaining);
            if (isCancelled() || !action_->isDone()) return 0;
            ++count_;
            if (times_ > 0 && count_ >= times_) {
                done_ = true;
                return remaining;
            }
            // The restart happens in the same call even when no time is left, so the child reads
            // its start values at the end of this round and not a frame later.
            action_->start(target_);
            // A cycle that takes no time would spin forever within one
            // frame; an endless repeat of it runs once a frame instead.
            if (times_ < 0 && remaining >= before) return 0;
        }
        return remaining;
    }

    bool isDone() const override { return done_; }
    double quietSeconds() const override { return done_ ? 0 : action_->quietSeconds(); }

    float duration() const override {
        if (times_ < 0) return -1;
        if (!action_) return 0;
        const float one = action_->duration();
        return one < 0 ? -1 : one * static_cast<float>(times_);
    }

private:
    ActionPtr action_;
    int times_;
    int count_ = 0;
    bool done_ = false;
};

class Targeted final : public Action {
public:
    Targeted(Node* other, ActionPtr action) : other_(other), action_(std::move(action)) {
        if (action_) adopt(*action_);
    }

    void start(Node* target) override {
        Action::start(target);
        gone_ = !action_ || !other_;
        // The child gets the other node as its target, not the one this action was started on.
        if (!gone_) action_->start(other_.get());
    }

    float advance(float dt) override {
        // The other node may have been destroyed since the last frame.
        if (gone_ || !other_) {
            gone_ = true;
            // The whole step is handed back, so a sequence around this action moves on in the same
            // frame.
            return dt;
        }
        return action_->advance(dt);
    }

    bool isDone() const override { return gone_ || action_->isDone(); }
    double quietSeconds() const override { return isDone() || !other_ ? 0 : action_->quietSeconds(); }
    float duration() const override { return action_ ? action_->duration() : 0; }

private:
    NodeRef<Node> other_;
    ActionPtr action_;
    bool gone_ = false;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_unique<Sequence>(std::move(actions)); }
ActionPtr parallel(std::vector<ActionPtr> actions) { return std::make_unique<Parallel>(std::move(actions)); }
ActionPtr targeted(Node* target, ActionPtr action) { return std::make_unique<Targeted>(target, std::move(action)); }
// Negative counts become 0 here because Repeat takes them as forever; repeat(action, -1) therefore
// does nothing.
ActionPtr repeat(ActionPtr action, int times) { return std::make_unique<Repeat>(std::move(action), std::max(times, 0)); }
ActionPtr repeatForever(ActionPtr action) { return std::make_unique<Repeat>(std::move(action), -1); }

}  // namespace engine
