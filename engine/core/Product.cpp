// The program's names, set once by the executable.
#include "engine/core/Product.h"

#include <utility>

namespace engine {
namespace {

ProductInfo& current() {
    static ProductInfo info;
    return info;
}

} // namespace

const ProductInfo& Product::info() {
    return current();
}

void Product::set(ProductInfo info) {
    current() = std::move(info);
}

} // namespace engine
