#pragma once

// A tween stepped by its owner: one step per frame, no clock. Durations and delays are whole
// frames. The owner makes it once, binds it to its target, starts it whenever a command asks and
// calls Update from its own per-frame update.
//
// A run of duration D started without delay writes the start value at once, t = 1/D .. (D-1)/D on
// the next D-1 steps and the end value on step D. With a delay d it writes nothing on steps 1 to
// d-1, the start value again on step d and the end value on step d + D.
//
// A newly made tween is neither ended nor cancelled, with duration 0: its first step ends it and
// makes its final write, unless the owner starts or cancels it first.
class Anim2 {
public:
    virtual ~Anim2() = default;

    bool IsEnded() const { return isEnded; }
    bool IsCanceled() const { return isCanceled; }
    bool IsPlaying() const { return !isEnded && !isCanceled; }

    // One step.
    void Update();
    // Begins a run and writes the start value. A duration of 0 counts as 1; a negative one keeps
    // the previous run's duration.
    void Start(int duration);
    // The same after `delay` steps; a negative delay starts the run part-way through.
    void StartDelayed(int delay, int duration);
    // The run bookkeeping of Start without writing the start value.
    void Setup(int duration);
    // Finishes now with the final write; nothing when already ended or cancelled.
    void End();
    // Stops without a final write; what was written stays.
    void Cancel();
    // Back to an ended, empty tween; the subclass clears its values.
    void Reset();
    // Copies the run state (ended, cancelled, duration, frame), not the values.
    void CopyFrom(const Anim2& source);

    // Length of the run in steps.
    int duration = 0;
    // Steps taken in the current run; negative while a delay runs.
    int frame = 0;

protected:
    Anim2() = default;
    Anim2(const Anim2&) = default;
    Anim2& operator=(const Anim2&) = default;

    virtual void ResetInternal() = 0;
    // Writes the start value.
    virtual void PreUpdate() = 0;
    // Writes the value at t in [0, 1).
    virtual void UpdateInternal(float t) = 0;
    // Writes the end value.
    virtual void FinalUpdate() = 0;

    // The bookkeeping shared by every start operation.
    void BeginRun(int delay, int duration);

private:
    bool isEnded = false;
    bool isCanceled = false;
};
