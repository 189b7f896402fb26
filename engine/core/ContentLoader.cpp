/*
 * Turns JSON content into game objects and makes live copies of existing ones. BuildObjects works
 * in three steps: it creates the objects and components, applies overrides, then reads component
 * fields, because a field may name an id that appears later in the list. What it builds stays a
 * template until Materialize clears that flag, places the roots and then starts their lifecycle.
 * Instantiation clones a tree, sets its pose and materializes it. Loading can re-enter itself,
 * since an object may name a template that has to be loaded first.
 */
#include "engine/core/ContentLoader.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Hierarchy.h"
#include "engine/core/detail/World.h"

namespace dw {
namespace {
// Roots have depth 0, so depth 64 is still built and depth 65 is skipped. BuildObject recurses
// once per level, which makes this a bound on stack use too.
constexpr int kMaxDepth = 64;
constexpr int kMaxTemplateNesting = 32;

// The templates whose files are being read, outermost first.
std::vector<std::string>& TemplatesBeingBuilt() {
    // One list for the whole process, because a nested load runs with its own Builder and could
    // not otherwise see which templates are open above it.
    static std::vector<std::string> building;
    return building;
}

// A component whose values wait for ReadFields. `json` points into the caller's document, which
// must stay alive and unchanged until then.
struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::string objectPath;
};

// A key that starts with "//" is a note for the people who edit the file.
bool IsComment(const std::string& key) { return key.size() >= 2 && key[0] == '/' && key[1] == '/'; }

// An override whose path is already resolved to an object. `json` borrows from the document in the
// same way as in PendingFields.
struct PendingOverride {
    GameObject* object;
    const nlohmann::json* json;
    std::string objectPath;
};

// State of one BuildObjects call. The ids are shared by all its roots, so a field in one root can
// refer to an object in another; ids inside a loaded template belong to that template's own
// Builder and are not visible here.
struct Builder {
    LoadContext& ctx;
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<PendingFields> fields;
    std::vector<PendingOverride> overrides;

    // The number 7 and the text "7" give the same id. An empty result means that the value cannot
    // be an id.
    std::string IdOf(const nlohmann::json& j) {
        if (j.is_string()) return j.get<std::string>();
        if (j.is_number_integer()) return std::to_string(j.get<int64_t>());
        return {};
    }

    // Changes only the parts that are written, so an object made from a template keeps the
    // template's values for the rest. A value that fails to read leaves its part as it was.
    void ReadTransform(GameObject* go, const nlohmann::json& t) {
        if (!t.is_object()) {
            ctx.Error("transform must be an object");
            return;
        }
        Transform* tr = go->transform();
        ctx.component = "Transform";
        for (auto it = t.begin(); it != t.end(); ++it) {
            if (IsComment(it.key())) continue;
            ctx.field = it.key();
            if (it.key() == "position") {
                Vector3 p = tr->localPosition();
                if (FieldCodec<Vector3>::Read(p, *it, ctx)) tr->setLocalPosition(p);
            } else if (it.key() == "rotation") {
                Quaternion q;
                if (FieldCodec<Quaternion>::Read(q, *it, ctx)) tr->setLocalRotation(q);
            } else if (it.key() == "scale") {
                Vector3 s = tr->localScale();
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (it->is_number()) {
                    const float f = it->get<float>();
                    tr->setLocalScale({f, f, f});
                } else {
                    // A scale with two entries is flat: [2, 3] becomes (2, 3, 1), not the
                    // template's old z. The second assignment after the read makes that hold
                    // whatever the codec did with z.
                    s.z = 1;
                    if (FieldCodec<Vector3>::Read(s, *it, ctx)) {
                        if (it->is_array() && it->size() == 2) s.z = 1;
                        tr->setLocalScale(s);
                    }
                }
            } else {
                ctx.Error("unknown transform field");
            }
        }
        // Cleared so that later errors about this object are not reported against the Transform.
        ctx.component.clear();
        ctx.field.clear();
    }

    // Adds the components listed in `list` to `go` (or finds the template's own
    // of that type to override) and queues their fields for the second pass.
    void AddComponents(GameObject* go, const nlohmann::json& list, const std::string& path, bool mergeWithExisting) {
        if (!list.is_array()) {
            ctx.Error("components must be a list");
            return;
        }
        for (const auto& cj : list) {
            // "$type" names the kind when the component has a field called "type" of its own.
            const char* kindKey = cj.is_object() && cj.contains("$type") ? "$type" : "type";
            if (!cj.is_object() || !cj.contains(kindKey) || !cj[kindKey].is_string()) {
                ctx.Error("a component needs a \"type\" text");
                continue;
            }
            const std::string type = cj[kindKey].get<std::string>();
            if (type == "Transform") {
                ctx.Error("the transform is written under \"transform\", not as a component");
                continue;
            }
            Component* c = nullptr;
            // Only objects from a template, and override targets, look for an existing component.
            // Otherwise each entry makes a new one, so a plain object can list the same kind
            // twice.
            if (mergeWithExisting) c = go->GetComponent(type);
            if (!c) {
                auto made = ComponentRegistry::Create(type);
                if (!made) {
                    ctx.component = type;
                    ctx.Error("unknown component type; skipped");
                    ctx.component.clear();
                    continue;
                }
                c = go->AttachComponent(std::move(made));
            }
            // Reading is put off because a field may refer to an object that is not built yet. The
            // address of `cj` stays valid since it is an element of the document, not a copy.
            fields.push_back({c, &cj, path});
        }
    }

    // Builds one object and, through recursion, its children. Returns null for an object that is
    // skipped, and its children are then never built; siblings go on. `parentPath` is used for
    // error messages and does not affect where the object is placed.
    GameObject* BuildObject(const nlohmann::json& j, const std::string& parentPath, int depth) {
        if (depth > kMaxDepth) {
            ctx.Error("objects nested deeper than " + std::to_string(kMaxDepth) + "; skipped");
            return nullptr;
        }
        if (!j.is_object()) {
            ctx.objectPath = parentPath;
            ctx.Error("an object must be a JSON object");
            return nullptr;
        }
        GameObject* go = nullptr;
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
        if (j.contains("template")) {
            const auto& tj = j["template"];
            const std::string tmplPath = tj.is_string() ? tj.get<std::string>() : std::string();
            ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
            // A template placing itself, directly or through others, would build for ever.
            auto& building = TemplatesBeingBuilt();
            // The stack holds the templates that are open right now. If "a" places "b" and "b"
            // places "a", it reads a, b when "a" comes up again, and the error shows "a -> b ->
            // a". Using the same template twice side by side is fine, because its path is popped
            // after each load.
            if (!tmplPath.empty() && std::find(building.begin(), building.end(), tmplPath) != building.end()) {
                std::string chain;
                for (const auto& t : building) chain += t + " -> ";
                ctx.Error("template '" + tmplPath + "' includes itself (" + chain + tmplPath + "); object skipped");
                return nullptr;
            }
            if (int(building.size()) >= kMaxTemplateNesting) {
                ctx.Error("templates nested deeper than " + std::to_string(kMaxTemplateNesting) + "; object skipped");
                return nullptr;
            }
            std::shared_ptr<Template> tmpl;
            if (!tmplPath.empty()) {
                // The path must be on the stack exactly while its file loads: pushed later, the
                // nested build would miss the cycle; left on, the next use of the template would
                // be refused.
                building.push_back(tmplPath);
                tmpl = Resources::Load<Template>(tmplPath);
                building.pop_back();
            }
            if (!tmpl || !tmpl->root()) {
                ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
                ctx.Error("template '" + (tj.is_string() ? tmplPath : ContentLoader::Quote(tj)) + "' not found; object skipped");
                return nullptr;
            }
            CloneMap map;
            // Works on a clone, so the changes below do not reach the loaded template that other
            // objects share. The map is not needed afterwards, as the clone's references are
            // already remapped.
            go = ContentLoader::CloneAsTemplate(tmpl->root(), map);
            if (name.empty()) name = go->name;
        } else {
            go = World::NewObject(name.empty() ? "GameObject" : name, nullptr, true);
        }
        go->name = name.empty() ? go->name : name;
        const std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
        ctx.objectPath = path;

        // Handles the keys that need nothing but the object itself. Components, overrides and
        // children are skipped here and handled below in a fixed order, whatever order the keys
        // have in the file.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            ctx.objectPath = path;
            if (key == "name" || key == "template" || key == "children" || key == "components" || key == "overrides" ||
                IsComment(key))
                continue;
            if (key == "id") {
                const std::string id = IdOf(*it);
                // On a duplicate the first object keeps the id, and this one is still built,
                // without an id.
                if (id.empty()) ctx.Error("id must be a text or a number");
                else if (ids.count(id)) ctx.Error("duplicate id '" + id + "'");
                else ids[id] = go;
            } else if (key == "tag") {
                if (it->is_string()) go->tag = it->get<std::string>();
                else ctx.Error("tag must be a text");
            } else if (key == "layer") {
                if (it->is_number_integer()) go->layer = it->get<int>();
                else ctx.Error("layer must be an integer");
            } else if (key == "active") {
                if (it->is_boolean()) go->SetActive(it->get<bool>());
                else ctx.Error("active must be true or false");
            } else if (key == "transform") {
                ReadTransform(go, *it);
            } else {
                ctx.Error("unknown object key '" + key + "'");
            }
        }
        const bool fromTemplate = j.contains("template");
        if (j.contains("components")) AddComponents(go, j["components"], path, fromTemplate);
        if (j.contains("overrides")) {
            const auto& ov = j["overrides"];
            if (!ov.is_object()) {
                ctx.Error("overrides must be an object of child paths");
            } else {
                for (auto it = ov.begin(); it != ov.end(); ++it) {
                    // Looked up before this object's own "children" are built, so a path can reach
                    // only children that came with the template. Storing the object rather than
                    // the path also means that a later rename by another override cannot break it.
                    Transform* t = go->transform()->Find(it.key());
                    if (!t) {
                        ctx.Error("override names no child '" + it.key() + "'");
                        continue;
                    }
                    overrides.push_back({t->gameObject(), &*it, path + "/" + it.key()});
                }
            }
        }
        if (j.contains("children")) {
            const auto& cs = j["children"];
            if (!cs.is_array()) {
                ctx.Error("children must be a list");
            } else {
                for (const auto& cj : cs) {
                    GameObject* child = BuildObject(cj, path, depth + 1);
                    // false keeps the local position, rotation and scale as written, so they count
                    // relative to the parent.
                    if (child) child->transform()->SetParent(go->transform(), false);
                }
            }
        }
        return go;
    }

    // Must run before ReadFields, because components named in an override add their own entries to
    // `fields`. It also runs after every object is built, so ids from the object list come first
    // and an override can only take one that is still free.
    void ApplyOverrides() {
        for (const auto& o : overrides) {
            ctx.objectPath = o.objectPath;
            const auto& j = *o.json;
            if (!j.is_object()) {
                ctx.Error("an override must be an object");
                continue;
            }
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (IsComment(it.key())) continue;
                // "active" and "name" also test the value's type here; with the wrong type they
                // fall through to the error at the end.
                if (it.key() == "active" && it->is_boolean()) o.object->SetActive(it->get<bool>());
                else if (it.key() == "transform") ReadTransform(o.object, *it);
                else if (it.key() == "name" && it->is_string()) o.object->name = it->get<std::string>();
                else if (it.key() == "components") AddComponents(o.object, *it, o.objectPath, true);
                else if (it.key() == "id") {
                    const std::string id = IdOf(*it);
                    // An id that is already taken stays with its first object, with no error line.
                    if (!id.empty() && !ids.count(id)) ids[id] = o.object;
                } else ctx.Error("unknown override key '" + it.key() + "'");
            }
        }
    }

    void ReadFields() {
        // Available only during this pass, when `ids` is complete. An unknown id resolves to null.
        ctx.resolve = [this](const std::string& id) -> GameObject* {
            auto it = ids.find(id);
            return it == ids.end() ? nullptr : it->second;
        };
        for (const auto& pf : fields) {
            const ComponentSchema* schema = pf.component->schema();
            ctx.objectPath = pf.objectPath;
            ctx.component = schema ? schema->typeName : std::string("?");
            for (auto it = pf.json->begin(); it != pf.json->end(); ++it) {
                const std::string& key = it.key();
                // "type" is skipped only when it names the kind. In {"$type": "Door", "type":
                // "wood"} the kind is Door, and "wood" is read into Door's own field "type".
                if (key == "$type" || (key == "type" && !pf.json->contains("$type")) || IsComment(key)) continue;
                ctx.field = key;
                if (key == "enabled") {
                    // On a template setEnabled just stores the flag, so no hook runs while fields
                    // are still being read.
                    if (it->is_boolean()) pf.component->setEnabled(it->get<bool>());
                    else ctx.Error("expected true or false");
                    continue;
                }
                const ComponentSchema::FieldInfo* f = schema ? schema->FindField(key) : nullptr;
                if (!f) {
                    ctx.Error("unknown field; skipped");
                    continue;
                }
                f->read(pf.component, *it, ctx);
            }
        }
        ctx.component.clear();
        ctx.field.clear();
        // The lambda captures this Builder, which dies with BuildObjects while the context belongs
        // to the caller. Left set, it would point at a dead object.
        ctx.resolve = nullptr;
    }
};

// Only collects the object and everything below it, parents before children; the caller changes
// the flags.
void MarkLive(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) MarkLive(c->gameObject(), out);
}
}  // namespace

// Returns the byte position of the first bracket that goes past the limit: with limit 2, "[[[1]]]"
// gives 2. It counts brackets in one loop without recursion, so deep input costs no stack. It does
// not validate; unbalanced text passes here and is left to the parser.
std::optional<size_t> ContentLoader::FirstTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still taken as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Failure is logged and gives a JSON null, so no parse exception reaches the caller. A file that
// contains just `null` gives the same result, without a log line.
nlohmann::json ContentLoader::ParseText(const std::string& text, const std::string& file) {
    // Checked before parsing: everything that walks a value (dumps, copies, the loader) recurses.
    if (auto deep = FirstTooDeep(text, kMaxValueDepth)) {
        Log::Error(file + ": nesting deeper than " + std::to_string(kMaxValueDepth) + " levels at byte " + std::to_string(*deep) +
                   "; file skipped");
        return nullptr;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and numbers beyond double range ("1e400") among them.
        Log::Error(file + ": not valid JSON: " + e.what());
    } catch (const std::exception& e) {
        Log::Error(file + ": not readable: " + e.what());
    }
    return nullptr;
}

std::string ContentLoader::Quote(const nlohmann::json& value, size_t limit) {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw while an error message is being put together.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The limit counts bytes and leaves out the dots: "abcdefg" with its quotes is 9 bytes, so
    // limit 5 keeps the opening quote and abcd, then adds "...".
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

// Returns the roots that could be built, in list order and not yet live; the caller passes them to
// Materialize or keeps them as a template. `objects` must outlive the call's three steps, since
// the queues point into it.
std::vector<GameObject*> ContentLoader::BuildObjects(const nlohmann::json& objects, LoadContext& ctx) {
    std::vector<GameObject*> roots;
    if (!objects.is_array()) {
        ctx.Error("\"objects\" must be a list");
        return roots;
    }
    Builder b{ctx, {}, {}, {}};
    for (const auto& oj : objects)
        if (GameObject* go = b.BuildObject(oj, "", 0)) roots.push_back(go);
    b.ApplyOverrides();
    b.ReadFields();
    return roots;
}

// Makes built or cloned trees live. A parent takes precedence over a scene; with neither, the root
// only has its active state worked out as if everything above it were active. The second loop
// tests IsAlive again because a hook run for one root may destroy a later one.
void ContentLoader::Materialize(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent) {
    for (GameObject* root : roots) {
        if (!root || !root->IsAlive()) continue;
        std::vector<GameObject*> all;
        MarkLive(root, all);
        for (GameObject* o : all) {
            // Cleared for the whole tree before activation, since code such as
            // Component::setEnabled ignores templates.
            o->isTemplate_ = false;
            if (o->activeInHierarchy()) o->everActive_ = true;
        }
        // Lifecycle waits until every root is placed (below); the attach only places.
        if (parent) Hierarchy::AttachTo(root, parent);
        else if (scene) Hierarchy::AttachToScene(root, scene);
        else root->RefreshActiveInHierarchy(true);
    }
    // Lifecycle after every root is placed, so Awake can find its neighbours.
    for (GameObject* root : roots)
        if (root && root->IsAlive() && root->activeInHierarchy()) World::ActivateHierarchy(root);
}

// Copies a tree in two passes. The first creates objects and components and records original to
// copy in `map`; the second copies field values. A reference from one child to a sibling can be
// remapped only when the sibling's copy exists, so the passes cannot be merged. The result is
// still a template, and `map` is left filled for the caller.
GameObject* ContentLoader::CloneAsTemplate(const GameObject* original, CloneMap& map) {
    struct Pair {
        const Component* from;
        Component* to;
    };
    std::vector<Pair> pairs;
    std::function<GameObject*(const GameObject*)> clone = [&](const GameObject* src) -> GameObject* {
        GameObject* dst = World::NewObject(src->name, nullptr, true);
        dst->tag = src->tag;
        dst->layer = src->layer;
        // Written directly, as are the transform values below, so the half-built copy triggers
        // nothing. The active state is worked out once for the finished tree.
        dst->activeSelf_ = src->activeSelf();
        map[src] = dst;
        const Transform* st = src->transform();
        Transform* dt = dst->transform();
        map[st] = dt;
        dt->localPosition_ = st->localPosition();
        dt->localRotation_ = st->localRotation();
        dt->localScale_ = st->localScale();
        for (const auto& c : src->components()) {
            // The new object already has its own transform, and destroyed components are left
            // behind.
            if (c.get() == st || !c->IsAlive()) continue;
            const ComponentSchema* schema = c->schema();
            // Without a schema there is neither a factory nor a field list to copy by.
            if (!schema) {
                Log::Warning("Instantiate: '" + src->name + "' has a component of an unregistered kind; it is not copied");
                continue;
            }
            auto made = schema->create();
            // create() alone leaves schema_ null, and a copy without a schema could not be cloned
            // again or called by name.
            ComponentRegistry::Bind(made.get(), schema->type);
            made->enabled_ = c->enabled();
            Component* to = dst->AttachComponent(std::move(made));
            map[c.get()] = to;
            pairs.push_back({c.get(), to});
        }
        // The child's subtree is complete before it is attached, and siblings are attached in the
        // original's order.
        for (const Transform* child : st->children()) Hierarchy::AttachTo(clone(child->gameObject()), dt);
        return dst;
    };
    GameObject* root = clone(original);
    // The root has no parent here, so the state above it is given as active.
    root->RefreshActiveInHierarchy(true);
    for (const auto& p : pairs)
        for (const auto& f : p.from->schema()->fields) f.copy(p.from, p.to, map);
    return root;
}

// A null or destroyed original gives an error line and null. `worldPositionStays` matters only
// with a parent and an original that is not a template; a template's own pose is taken as local to
// the parent.
GameObject* ContentLoader::InstantiateCopy(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CloneMap map;
    GameObject* copy = ContentLoader::CloneAsTemplate(original, map);
    // The copy first stands unparented at the original's world pose, then moves under the parent
    // while keeping it. An original at local (1, 0, 0) under an unrotated, unscaled parent at (10,
    // 0, 0) gives a copy at (11, 0, 0). Materialize comes before SetParent, so in this branch
    // Awake runs while the copy has no parent yet.
    if (parent && worldPositionStays && !original->isTemplate()) {
        const Transform* ot = original->transform();
        copy->transform()->localPosition_ = ot->position();
        copy->transform()->localRotation_ = ot->rotation();
        copy->transform()->localScale_ = ot->lossyScale();
        ContentLoader::Materialize({copy}, nullptr, nullptr);
        copy->transform()->SetParent(parent, true);
        return copy;
    }
    // The active scene is asked for only when no parent decides the place.
    ContentLoader::Materialize({copy}, parent ? nullptr : SceneManager::GetActiveScene(), parent);
    return copy;
}

// `position` and `rotation` are in world space, with or without a parent. The scale is not
// touched, so the copy keeps the original's local scale and is also scaled by its parent.
GameObject* ContentLoader::InstantiateAt(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CloneMap map;
    GameObject* copy = ContentLoader::CloneAsTemplate(original, map);
    // Placed before Awake runs, so Awake already sees where it stands.
    if (parent) {
        // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0,
        // 0).
        copy->transform()->localPosition_ = parent->InverseTransformPoint(position);
        // Takes the parent's turn out of the wanted one: parent at 30 degrees and 90 wanted about
        // the same axis leaves 60. Normalizing removes rounding drift from the product.
        copy->transform()->localRotation_ = (parent->rotation().Inverse() * rotation).Normalized();
    } else {
        copy->transform()->localPosition_ = position;
        copy->transform()->localRotation_ = rotation;
    }
    ContentLoader::Materialize({copy}, parent ? nullptr : SceneManager::GetActiveScene(), parent);
    return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return ContentLoader::InstantiateCopy(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return ContentLoader::InstantiateAt(original, position, rotation, parent);
}

}  // namespace dw
