#pragma once

#include <memory>

class Database;
class EditableListModel;

// The master lists the settings screen edits in place, each with its table, key, order and the
// captions of its columns. The operators' passwords show masked and are stored hashed.
namespace MasterListEditors {
enum class List { Operators, Guides, Stores, Brands, Categories, Discounts };
std::unique_ptr<EditableListModel> make(Database& db, List list);
} // namespace MasterListEditors
