// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

#include "definition/Definition.h"

namespace orvanta::definition {

// Binds the names of a definition's expressions once, at load: an
// attribute's own name becomes its slot, a member's name a number into the
// definition's member table, an enum's value its integer, a switch case's
// key a constant. A name that stands for nothing is a DefinitionError.
class ExpressionBinder {
  public:
    explicit ExpressionBinder(Definition& definition) : definition_(definition) {}

    void BindAll();
    // The number of a member name, registered on first use.
    int MemberId(const std::string& name);
    // Fills the definition's member table for every name registered.
    void FillMemberSlots();

  private:
    void BindAttribute(Attribute& a, int scope);
    void Bind(Expression& e, int scope, const std::string& where);
    void BindNode(Expression& e, ExprNode& n, int scope, const std::string& where);
    void BindEnumRef(ExprNode& n, int scope, const Expression& e, const std::string& where);
    void BindCase(SwitchCase& c, int scope, const std::string& where);
    [[noreturn]] void Fail(const Expression& e, const std::string& where,
                           const std::string& reason) const;

    Definition& definition_;
    std::map<std::string, int, std::less<>> members_;
};

}  // namespace orvanta::definition
