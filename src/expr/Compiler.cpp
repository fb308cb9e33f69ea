/*
 * Compiles one formula line by recursive descent into a flat list of stack-machine steps: Run
 * reads an expression, demands the end of the text, and Finish ends the list with Done or, after a
 * syntax error, with a Fail step. Every reader method shares the scanner's error state, and once
 * it is set Emit adds nothing. Emit also tracks the stack depth, so StackNeeded is the deepest
 * point reached. Conditions compile to jumps whose targets PatchHere fills in once the end of the
 * branch is known.
 */
#include "expr/Compiler.h"

#include <algorithm>
#include <numbers>

#include "expr/ErrorMessages.h"
#include "expr/Scanner.h"

namespace velora::expr {

namespace {

// Deeper nesting than any formula a person writes; it keeps a hostile text from exhausting the
// stack of the reader.
constexpr int kMaxNesting = 200;
// Marks both a step that Emit did not add because the text had failed and a jump whose target is
// not yet known; Finish points any jump still marked at the last step.
constexpr int kUnpatched = -1;

class Compiler {
  public:
    Compiler(const QString& text, int lineNumber) : m_scan(text), m_line(lineNumber) {
        m_program.Text = text;
        m_program.LineNumber = lineNumber;
    }

    Program Run() {
        Expression();
        // A complete expression that is followed by more text ends in OperatorExpected.
        if (!Failed() && Tok().Class != TokenClass::End)
            m_scan.Fail(ErrorCode::OperatorExpected);
        Finish();
        return std::move(m_program);
    }

  private:
    const Token& Tok() const { return m_scan.Current(); }
    bool Failed() const { return m_scan.Failed(); }
    bool Is(TokenClass c) const { return !Failed() && Tok().Class == c; }

    // Adds a step unless the text is already in error: from the first error on nothing more is
    // computed. Its position is the start of the token that is current when it computes.
    int Emit(OpCode op, int stackChange, std::uint8_t arg = 0, double value = 0.0) {
        if (Failed())
            return kUnpatched;
        Step s;
        s.Op = op;
        s.Arg = arg;
        s.Value = value;
        s.Position = Tok().Start;
        m_program.Steps.push_back(s);
        // stackChange is +1 for a pushed value, -1 for a binary step that takes two values and
        // leaves one, and 0 for a step that replaces the top. For 2*3+4 the depths run 1, 2, 1, 2,
        // 1, so StackNeeded is 2.
        m_depth += stackChange;
        m_program.StackNeeded = std::max(m_program.StackNeeded, m_depth);
        return static_cast<int>(m_program.Steps.size()) - 1;
    }

    int EmitJump(OpCode op, int stackChange) {
        const int at = Emit(op, stackChange);
        if (at != kUnpatched)
            m_program.Steps[static_cast<std::size_t>(at)].Target = kUnpatched;
        return at;
    }

    void PatchHere(int jump) {
        if (Failed() || jump == kUnpatched)
            return;
        // The target is the index that the next emitted step will take, so the jump lands just
        // after what has been read so far.
        m_program.Steps[static_cast<std::size_t>(jump)].Target =
            static_cast<int>(m_program.Steps.size());
    }

    void Finish() {
        // A failed text gets no Done; instead one Fail step, holding the scanner's error code and
        // position, ends the list.
        if (Failed()) {
            Step s;
            s.Op = OpCode::Fail;
            s.Arg = static_cast<std::uint8_t>(m_scan.Error());
            s.Position = m_scan.ErrorPosition();
            m_program.Steps.push_back(s);
        } else {
            Emit(OpCode::Done, 0);
        }
        // A jump still open skips to a syntax error that lies beyond it: the branch it skips is
        // only read, and reading it finds the error.
        const int last = static_cast<int>(m_program.Steps.size()) - 1;
        for (auto& s : m_program.Steps) {
            if ((s.Op == OpCode::Jump || s.Op == OpCode::JumpIfFalse) && s.Target == kUnpatched) {
                s.Target = last;
            }
        }
    }

    void Expression() {
        // A leading sign applies to the whole first term, not to its first factor: -2^2 emits 2,
        // 2, Power, Negate and gives -4, and -a1*a2 negates the product. A plus sign emits
        // nothing.
        std::uint8_t sign = 0;
        if (Is(TokenClass::AddOp)) {
            sign = Tok().Code;
            m_scan.Advance();
        }
        Term();
        if (sign == KeywordCode::Minus)
            Emit(OpCode::Negate, 0);
        while (Is(TokenClass::AddOp)) {
            const bool plus = Tok().Code == KeywordCode::Plus;
            m_scan.Advance();
            Term();
            Emit(plus ? OpCode::Add : OpCode::Subtract, -1);
        }
    }

    void Term() {
        Power();
        while (Is(TokenClass::MulOp)) {
            const bool times = Tok().Code == KeywordCode::Times;
            m_scan.Advance();
            Power();
            Emit(times ? OpCode::Multiply : OpCode::Divide, -1);
        }
    }

    void Power() {
        Factor();
        // Only one ^ is taken. After 2^3, a second ^ is neither a MulOp nor an AddOp, so the
        // callers stop and the text fails with OperatorExpected or CloseExpected; a chain of
        // powers needs brackets.
        if (!Is(TokenClass::PowerOp))
            return;
        m_scan.Advance();
        std::uint8_t sign = 0;
        if (Is(TokenClass::AddOp)) {
            sign = Tok().Code;
            m_scan.Advance();
        }
        Factor();
        // The exponent's own sign negates only its factor: 2^-1 emits 2, 1, Negate, Power and
        // gives 0.5.
        if (sign == KeywordCode::Minus)
            Emit(OpCode::Negate, 0);
        Emit(OpCode::Power, -1);
    }

    void Factor() {
        if (Failed())
            return;
        switch (Tok().Class) {
            case TokenClass::Number:
                Emit(OpCode::Number, 1, 0, Tok().Number);
                m_scan.Advance();
                return;
            case TokenClass::Operand:
                Operand();
                return;
            case TokenClass::Function:
            case TokenClass::Open:
            case TokenClass::If:
                if (++m_nesting > kMaxNesting) {
                    m_scan.Fail(ErrorCode::CannotCompute);
                    return;
                }
                if (Tok().Class == TokenClass::Function) {
                    FunctionCall();
                } else if (Tok().Class == TokenClass::Open) {
                    Bracket();
                } else {
                    Conditional();
                }
                --m_nesting;
                return;
            default:
                m_scan.Fail(ErrorCode::OpenExpected);
                return;
        }
    }

    void Operand() {
        const Token& tok = Tok();
        if (tok.Code == KeywordCode::T) {
            Emit(OpCode::T, 1);
        } else if (tok.Code == KeywordCode::Pi) {
            Emit(OpCode::Number, 1, 0, std::numbers::pi);
        } else if (tok.Column != 0) {
            Emit(OpCode::Column, 1, static_cast<std::uint8_t>(tok.Column));
        } else {
            const int k = tok.Code - KeywordCode::A1 + 1;
            if (!ParameterVisible(k, m_line)) {
                m_scan.Fail(ErrorCode::UnknownVariable);
                return;
            }
            Emit(OpCode::Parameter, 1, static_cast<std::uint8_t>(k));
        }
        m_scan.Advance();
    }

    void FunctionCall() {
        const std::uint8_t code = Tok().Code;
        m_scan.Advance();
        if (!Is(TokenClass::Open)) {
            m_scan.Fail(ErrorCode::OpenExpected);
            return;
        }
        m_scan.Advance();
        Expression();
        if (!Is(TokenClass::Close)) {
            m_scan.Fail(ErrorCode::CloseExpected);
            return;
        }
        // Applied while ")" is current, so its errors point at the function's own bracket.
        Emit(OpCode::Function, 0, code);
        m_scan.Advance();
    }

    void Bracket() {
        m_scan.Advance();
        Expression();
        if (!Is(TokenClass::Close)) {
            m_scan.Fail(ErrorCode::CloseExpected);
            return;
        }
        m_scan.Advance();
    }

    // hvis(condition; then; else): both branches are read, only the chosen one is computed.
    void Conditional() {
        m_scan.Advance();
        if (!Is(TokenClass::Open)) {
            m_scan.Fail(ErrorCode::OpenExpected);
            return;
        }
        m_scan.Advance();
        Condition();
        ExpectSeparator();
        // The steps are laid out as: condition, JumpIfFalse to the else branch (taking the
        // condition's value), the then branch, Jump to the end, the else branch.
        const int toElse = EmitJump(OpCode::JumpIfFalse, -1);
        const int depthAtBranch = m_depth;
        Expression();
        ExpectSeparator();
        const int toEnd = EmitJump(OpCode::Jump, 0);
        PatchHere(toElse);
        // Both branches leave one value from the same starting depth, so the depth is reset before
        // the else branch; otherwise the then branch's value would be counted twice. From depth d,
        // the count is d+1 after the condition, d after JumpIfFalse, d+1 after the then branch, d
        // again here, and d+1 after the else branch.
        if (!Failed())
            m_depth = depthAtBranch;
        Expression();
        if (!Is(TokenClass::Close)) {
            m_scan.Fail(ErrorCode::CloseExpected);
            return;
        }
        PatchHere(toEnd);
        m_scan.Advance();
    }

    void ExpectSeparator() {
        if (!Is(TokenClass::Separator)) {
            m_scan.Fail(ErrorCode::SeparatorExpected);
            return;
        }
        m_scan.Advance();
    }

    void Condition() {
        // AllOf binds tighter than Or, because each side of Or is a whole AllOf.
        AllOf();
        while (Is(TokenClass::Or)) {
            m_scan.Advance();
            AllOf();
            Emit(OpCode::Or, -1);
        }
    }

    void AllOf() {
        Comparison();
        while (Is(TokenClass::And)) {
            m_scan.Advance();
            Comparison();
            Emit(OpCode::And, -1);
        }
    }

    void Comparison() {
        Expression();
        // A comparison needs exactly one comparison operator between two expressions; its code
        // goes into the step's Arg.
        if (!Is(TokenClass::Compare)) {
            m_scan.Fail(ErrorCode::ComparisonExpected);
            return;
        }
        const std::uint8_t code = Tok().Code;
        m_scan.Advance();
        Expression();
        Emit(OpCode::Compare, -1, code);
    }

    Scanner m_scan;
    int m_line;
    Program m_program;
    int m_depth = 0;  // values on the machine's stack after the steps so far
    int m_nesting = 0;
};

}  // namespace

bool ParameterVisible(int k, int lineNumber) {
    const int limit =
        lineNumber >= core::FirstOwnFormulaLine ? core::ColumnFormulaLine : lineNumber;
    return k >= 1 && k < limit;
}

Program Compile(const QString& text, int lineNumber) {
    // The program is returned even after an error, and that error is then its last step.
    return Compiler(text, lineNumber).Run();
}

}  // namespace velora::expr
