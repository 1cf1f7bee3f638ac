#pragma once

#include <memory>
#include <optional>

namespace roomdeck {

// Marks an action as under way, so that a second tap or tick while it waits starts
// nothing. The mark outlives its owner: a handler unwinding after its window is gone
// clears it without touching the owner.
class BusyFlag
{
public:
    class Token
    {
    public:
        explicit Token(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) { *m_flag = true; }
        ~Token()
        {
            if (m_flag)
                *m_flag = false;
        }
        Token(Token &&other) noexcept = default;
        Token(const Token &) = delete;
        Token &operator=(const Token &) = delete;
        Token &operator=(Token &&) = delete;

    private:
        std::shared_ptr<bool> m_flag;
    };

    bool busy() const { return *m_flag; }
    // The token while the action runs; nothing when it runs already.
    std::optional<Token> tryStart()
    {
        if (*m_flag)
            return std::nullopt;
        return std::optional<Token>(std::in_place, m_flag);
    }

private:
    std::shared_ptr<bool> m_flag = std::make_shared<bool>(false);
};

} // namespace roomdeck
