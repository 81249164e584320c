#pragma once

// The memory of a large document's DOM. Xerces builds a document in blocks
// of up to half a megabyte; TPamiecDuzegoDokumentu cuts those blocks from
// regions the system may back with huge pages, so the pages of a class
// file's DOM of megabytes are not set up one by one (each first touch of a
// small page costs the kernel, and a virtual machine's host, microseconds).
// Smaller requests go to the ordinary heap. A region is given back when every
// block cut from it is freed.

#include <xercesc/framework/MemoryManager.hpp>

#include <cstddef>
#include <vector>

namespace xml
{

class TPamiecDuzegoDokumentu final : public xercesc::MemoryManager
{
public:
    // Made for one parse. The maker calls Zamknij when the parser is gone;
    // the object then frees itself as soon as nothing it gave out remains,
    // which is when the document is released. Like the document, it is used
    // by one thread at a time.
    static TPamiecDuzegoDokumentu *Utworz();
    void Zamknij();

    xercesc::MemoryManager *getExceptionMemoryManager() override;
    void *allocate(XMLSize_t rozmiar) override;
    void deallocate(void *p) override;

    // How many of these objects exist (for tests: none is left behind).
    static int Istniejace();

private:
    struct TObszar {
        char *poczatek = nullptr;
        std::size_t rozmiar = 0;
        std::size_t zajete = 0;
        int bloki = 0; // blocks given out and not yet freed
    };

    TPamiecDuzegoDokumentu();
    ~TPamiecDuzegoDokumentu() override;
    void *ZObszaru(std::size_t rozmiar);
    void Zwolnij(TObszar &obszar);

    std::vector<TObszar> m_obszary; // the last one is cut from
    std::size_t m_nastepnyObszar;
    long m_zywe = 0; // everything given out and not yet freed
    bool m_zamkniety = false;
};

} // namespace xml
