/*
 * Finds the product's embedded pictures through its named-resource lookup and decodes them through
 * the shared image cache. A failed lookup leaves the picture empty, and an empty picture decodes
 * to an invalid image without going to the cache.
 */
#include "editor/EmbeddedPicture.h"
#include "core/ZPedalsProduct.h"

EmbeddedPicture findEmbeddedPicture (const char* resourceName)
{
    EmbeddedPicture picture;
    const auto& product = thisProduct();

    // A product with no resource lookup acts as one that carries no pictures.
    if (resourceName == nullptr || product.getNamedResource == nullptr)
        return picture;

    int size = 0;
    if (auto* data = product.getNamedResource (resourceName, size); data != nullptr && size > 0)
    {
        picture.data = data;
        picture.size = size;
    }
    return picture;
}

juce::Image loadCachedImage (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image loadCachedImage (const EmbeddedPicture& picture)
{
    return loadCachedImage (picture.data, picture.size);
}
