#pragma once
// What a component header needs to declare its content contract, without
// pulling the loader (or JSON) into every file that includes it: the field
// and method lists, named from the members themselves, and enum value names.
//
//     class Foo : public dw::Component {
//     public:
//         float F_OffestX = 0;
//         dw::Ref<dw::GameObject> G_Car;
//         std::vector<dw::Ref<dw::Transform>> T_Wheels;
//         void Honk();
//         template <class S> static void Reflect(S& s) {
//             DW_FIELDS(s, F_OffestX, G_Car, T_Wheels);   // content writes "F_OffestX", ...
//             DW_METHODS(s, Honk);                        // content may bind "Honk"
//         }
//     };
//     enum class Gear { Low, High };
//     DW_ENUM_NAMES(Gear, "Low", "High")   // at namespace scope, outside namespace dw
//
// A field whose content name differs from the member keeps the long form,
// s.Field("onClick", &Foo::onClickCalls); values reached through a getter and
// a setter use s.Property. The kind itself is registered by name in its
// feature's component list (DW_COMPONENTS, ComponentRegistry.h).
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// DW_FOR_EACH(m, ctx, a, b, c) expands to m(ctx, a) m(ctx, b) m(ctx, c); up to 256 items.
#define DW_PARENS ()
#define DW_EXPAND(...) DW_EXPAND4(DW_EXPAND4(DW_EXPAND4(DW_EXPAND4(__VA_ARGS__))))
#define DW_EXPAND4(...) DW_EXPAND3(DW_EXPAND3(DW_EXPAND3(DW_EXPAND3(__VA_ARGS__))))
#define DW_EXPAND3(...) DW_EXPAND2(DW_EXPAND2(DW_EXPAND2(DW_EXPAND2(__VA_ARGS__))))
#define DW_EXPAND2(...) DW_EXPAND1(DW_EXPAND1(DW_EXPAND1(DW_EXPAND1(__VA_ARGS__))))
#define DW_EXPAND1(...) __VA_ARGS__
#define DW_FOR_EACH(macro, ctx, ...) __VA_OPT__(DW_EXPAND(DW_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define DW_FOR_EACH_HELPER(macro, ctx, a1, ...) macro(ctx, a1) __VA_OPT__(DW_FOR_EACH_AGAIN DW_PARENS(macro, ctx, __VA_ARGS__))
#define DW_FOR_EACH_AGAIN() DW_FOR_EACH_HELPER

#define DW_REFLECT_FIELD_(s, member) s.Field(#member, &std::remove_reference_t<decltype(s)>::Type::member);
#define DW_REFLECT_METHOD_(s, member) s.Method(#member, &std::remove_reference_t<decltype(s)>::Type::member);

// Fields content fills by name: each is named after its member.
#define DW_FIELDS(s, ...) DW_FOR_EACH(DW_REFLECT_FIELD_, s, __VA_ARGS__) static_assert(true, "")
// Methods content may call by name (animation events, UI bindings): each is named after its member.
#define DW_METHODS(s, ...) DW_FOR_EACH(DW_REFLECT_METHOD_, s, __VA_ARGS__) static_assert(true, "")

namespace dw {

// Enum names for content files: DW_ENUM_NAMES(Enum, "A", "B", ...) gives values 0, 1, 2, ...
template <class E> struct EnumTraits;

}  // namespace dw

#define DW_ENUM_NAMES(Enum, ...)                                                     \
    template <> struct dw::EnumTraits<Enum> {                                        \
        static const std::vector<std::pair<std::string, int>>& pairs() {             \
            static const std::vector<std::pair<std::string, int>> p = [] {           \
                std::vector<std::pair<std::string, int>> r;                          \
                int i = 0;                                                           \
                for (const char* n : {__VA_ARGS__}) r.emplace_back(n, i++);          \
                return r;                                                            \
            }();                                                                     \
            return p;                                                                \
        }                                                                            \
    };
