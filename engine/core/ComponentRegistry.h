#pragma once
// The component registry: every component kind that content may name is
// registered once with its type name, a factory, its fields (with the exact
// names content files use) and the methods content may call by name. The
// fields and methods come from the kind's Reflect (Reflect.h); the kinds of a
// module or game feature are registered in one list, which its Wiring names:
//
//     // game/workshop/WorkshopComponents.cpp
//     void RegisterWorkshopComponents() {
//         DW_COMPONENTS(DiggerDemoSelect, CursorPosition, MenusChangeTools);
//         // A kind whose content name is not its class name:
//         dw::ComponentRegistry::Register<ArmDragEvent<PartKind::BigArm>>("MenusBigArmDragEvent");
//     }
//
// A name can be registered once: a second registration is refused with one
// error line and the first stays. Test programs may register their own kinds
// from a static object: DW_REGISTER_COMPONENT(Probe) in the test's .cpp.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodecs.h"
#include "engine/core/MethodArg.h"

namespace dw {

class Component;

class ComponentSchema {
public:
    struct FieldInfo {
        std::string name;
        std::function<void(Component*, const nlohmann::json&, LoadContext&)> read;
        std::function<void(const Component* from, Component* to, const CloneMap&)> copy;
    };
    // What a method content may call takes: checked against a binding's argument when content loads.
    enum class Param { None, String, Float, Int, Bool, Object };
    struct MethodInfo {
        std::string name;
        std::function<void(Component*, const MethodArg&)> call;
        Param param = Param::None;
        bool (*fitsObject)(const Object*) = nullptr;  // Param::Object: whether an argument is of the kind taken
    };

    std::string typeName;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
};

template <class T>
class SchemaBuilder {
public:
    using Type = T;
    explicit SchemaBuilder(ComponentSchema& s) : schema_(s) {}

    // A plain data member (of T or of a base of T).
    template <class C, class M>
    SchemaBuilder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to this component or a base");
        ComponentSchema::FieldInfo f;
        f.name = name;
        f.read = [member, name](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            ctx.field = name;
            FieldCodec<M>::Read(static_cast<T*>(c)->*member, j, ctx);
        };
        f.copy = [member](const Component* from, Component* to, const CloneMap& map) {
            auto& dst = static_cast<T*>(to)->*member;
            dst = static_cast<const T*>(from)->*member;
            FieldCodec<M>::Remap(dst, map);
        };
        schema_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (engine components whose
    // state lives elsewhere, like a body's mass).
    template <class V, class Getter, class Setter>
    SchemaBuilder& Property(const std::string& name, Getter get, Setter set) {
        ComponentSchema::FieldInfo f;
        f.name = name;
        f.read = [set, name](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            ctx.field = name;
            V v{};
            if (FieldCodec<V>::Read(v, j, ctx)) std::invoke(set, static_cast<T*>(c), v);
        };
        f.copy = [get, set](const Component* from, Component* to, const CloneMap& map) {
            V v = std::invoke(get, static_cast<const T*>(from));
            FieldCodec<V>::Remap(v, map);
            std::invoke(set, static_cast<T*>(to), v);
        };
        schema_.fields.push_back(std::move(f));
        return *this;
    }

    // Methods that content may call by name: no argument, or one string, float, int or object.
    using Param = ComponentSchema::Param;
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)()) {
        return AddMethod(name, Param::None, [fn](Component* c, const MethodArg&) { (static_cast<T*>(c)->*fn)(); });
    }
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(const std::string&)) {
        return AddMethod(name, Param::String, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(std::string)) {
        return AddMethod(name, Param::String, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(float)) {
        return AddMethod(name, Param::Float, [fn](Component* c, const MethodArg& a) {
            (static_cast<T*>(c)->*fn)(a.kind == MethodArg::Kind::Int ? float(a.i) : a.f);
        });
    }
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(int)) {
        return AddMethod(name, Param::Int, [fn](Component* c, const MethodArg& a) {
            (static_cast<T*>(c)->*fn)(a.kind == MethodArg::Kind::Float ? detail::SaturatingInt(a.f) : a.i);
        });
    }
    template <class C>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(bool)) {
        return AddMethod(name, Param::Bool, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.i != 0); });
    }
    template <class C, class O>
    SchemaBuilder& Method(const std::string& name, void (C::*fn)(O*)) {
        AddMethod(name, Param::Object, [fn](Component* c, const MethodArg& a) {
            (static_cast<T*>(c)->*fn)(dynamic_cast<O*>(a.object));
        });
        schema_.methods.back().fitsObject = [](const Object* o) { return dynamic_cast<const O*>(o) != nullptr; };
        return *this;
    }

private:
    SchemaBuilder& AddMethod(const std::string& name, Param param, std::function<void(Component*, const MethodArg&)> call) {
        ComponentSchema::MethodInfo m;
        m.name = name;
        m.call = std::move(call);
        m.param = param;
        schema_.methods.push_back(std::move(m));
        return *this;
    }
    ComponentSchema& schema_;
};

class ComponentRegistry {
public:
    // The schema of `typeName`; when the name is taken, the one registered first (with an error line).
    template <class T>
    static const ComponentSchema& Register(const std::string& typeName) {
        if (const ComponentSchema* taken = Find(typeName)) return Refuse(*taken, typeid(T));
        auto schema = std::make_unique<ComponentSchema>();
        schema->typeName = typeName;
        schema->type = typeid(T);
        schema->create = [] { return std::unique_ptr<Component>(new T()); };
        schema->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        SchemaBuilder<T> builder(*schema);
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        return Add(std::move(schema));
    }
    static const ComponentSchema* Find(const std::string& typeName);
    static const ComponentSchema* Find(std::type_index type);
    // Creates a registered component (not yet attached); nullptr when unknown.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static std::vector<std::string> TypeNames();

    // Internal: give a freshly made component its schema (AddComponent does this).
    static void Bind(Component* c, std::type_index type);

private:
    static const ComponentSchema& Add(std::unique_ptr<ComponentSchema> schema);
    static const ComponentSchema& Refuse(const ComponentSchema& taken, std::type_index second);
};

}  // namespace dw

// Registers each kind under its class name, inside a registration function.
#define DW_REGISTER_ONE_(unused, Type) ::dw::ComponentRegistry::Register<Type>(#Type);
#define DW_COMPONENTS(...) DW_FOR_EACH(DW_REGISTER_ONE_, ~, __VA_ARGS__) static_assert(true, "")

// For test programs only: registers a kind from a static object of the test's own .cpp.
#define DW_REGISTER_COMPONENT(Type) \
    static const ::dw::ComponentSchema& dw_registered_##Type = ::dw::ComponentRegistry::Register<Type>(#Type);
#define DW_REGISTER_COMPONENT_NAMED(Type, Name) \
    static const ::dw::ComponentSchema& dw_registered_##Type = ::dw::ComponentRegistry::Register<Type>(Name);
