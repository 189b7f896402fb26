/*
 * Holds the process-wide tables that map type names and C++ types to component schemas. The name
 * table owns the schemas and the type table only points into it, so an entry must stay in byName
 * for as long as anything uses its schema.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace dw {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentSchema>> byName;
    std::unordered_map<std::type_index, const ComponentSchema*> byType;
};
// Built on first use, so a static object in another .cpp can register a kind before main, whatever
// the initialization order.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

const ComponentSchema::FieldInfo* ComponentSchema::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentSchema::MethodInfo* ComponentSchema::FindMethod(const std::string& n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const ComponentSchema& ComponentRegistry::Add(std::unique_ptr<ComponentSchema> schema) {
    auto& t = T();
    // The name is copied and the raw pointer taken before the move empties `schema`; moving the
    // unique_ptr leaves the schema at the same address.
    const std::string name = schema->typeName;
    const ComponentSchema* raw = schema.get();
    // A kind registered under a second name keeps being found by its first.
    t.byType.emplace(schema->type, raw);
    t.byName[name] = std::move(schema);
    return *raw;
}

const ComponentSchema& ComponentRegistry::Refuse(const ComponentSchema& taken, std::type_index second) {
    Log::Error("Component name '" + taken.typeName + "' is registered twice" +
               (second == taken.type ? std::string(" (the same kind)") : std::string(" by two different kinds")) +
               "; the second registration is refused and the first stays");
    return taken;
}

const ComponentSchema* ComponentRegistry::Find(const std::string& typeName) {
    auto it = T().byName.find(typeName);
    return it == T().byName.end() ? nullptr : it->second.get();
}

const ComponentSchema* ComponentRegistry::Find(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    const ComponentSchema* s = Find(typeName);
    if (!s) return nullptr;
    auto c = s->create();
    // The schema is the one of the name asked for. Bind goes by type instead, and so gives the
    // kind's first registration.
    c->schema_ = s;
    return c;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> out;
    // std::map keeps its keys sorted, so the names come out in alphabetical order.
    for (const auto& [name, s] : T().byName) out.push_back(name);
    return out;
}

// An unregistered type leaves schema_ null.
void ComponentRegistry::Bind(Component* c, std::type_index type) { c->schema_ = Find(type); }

void detail::BindSchema(Component* component, std::type_index type) { ComponentRegistry::Bind(component, type); }

}  // namespace dw
