#pragma once
// One call from the core (or a lower layer) into a subsystem above it. A slot has exactly one
// owner: the composition root of the program, or a test's set-up, fills it once. Calling a slot
// that nobody filled is a visible no-op (a debug line in the area's logging category) that gives
// the slot's fallback answer; filling a slot that is already filled is a programming error.

#include <QLoggingCategory>
#include <functional>
#include <type_traits>
#include <utility>

namespace velora::core {

// Who fills a slot: both programs (the logic half of a subsystem's wiring), the window program
// only (its window half), or nobody yet, because the subsystem that answers it is not built.
enum class SlotSide { Logic, Window, Planned };

class SlotBase {
  public:
    using Category = const QLoggingCategory& (*)();

    SlotBase(Category category, const char* name, SlotSide side)
        : m_category(category), m_name(name), m_side(side) {}
    virtual ~SlotBase() = default;
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    const char* Name() const { return m_name; }
    SlotSide Side() const { return m_side; }
    virtual bool Filled() const = 0;
    // Empties the slot; its owner does this before the function's captures die.
    virtual void Clear() = 0;

  protected:
    // Logs an error, and stops a debug build at once: two owners would silently override each
    // other. The second function is refused.
    void ReportSecondFill() const;
    void ReportEmptyCall() const;

  private:
    Category m_category;
    const char* m_name;
    SlotSide m_side;
};

template <typename Signature>
class Slot;

template <typename R, typename... Args>
class Slot<R(Args...)> final : public SlotBase {
  public:
    using Function = std::function<R(Args...)>;

    // fallback: what an empty slot does besides its debug line (nothing, or a default answer).
    Slot(Category category, const char* name, SlotSide side, Function fallback = {})
        : SlotBase(category, name, side), m_fallback(std::move(fallback)) {}

    // False (and an error) when the slot was filled already; the first function stays.
    bool Fill(Function f) {
        if (m_function) {
            ReportSecondFill();
            return false;
        }
        m_function = std::move(f);
        return true;
    }
    bool Filled() const override { return static_cast<bool>(m_function); }
    explicit operator bool() const { return Filled(); }
    void Clear() override { m_function = nullptr; }

    R operator()(Args... args) const {
        if (m_function)
            return m_function(std::forward<Args>(args)...);
        ReportEmptyCall();
        if (m_fallback)
            return m_fallback(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

  private:
    Function m_function;
    Function m_fallback;
};

}  // namespace velora::core
