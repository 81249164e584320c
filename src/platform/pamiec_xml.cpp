#include "platform/pamiec_xml.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace xml
{

namespace
{
// A huge page, and the alignment of every region.
constexpr std::size_t DuzaStrona = std::size_t(2) << 20;
// Requests from this size on (the DOM's blocks) are cut from the regions.
constexpr std::size_t NajmniejszyBlok = std::size_t(16) << 10;
// The first region, and the largest a next one grows to.
constexpr std::size_t PierwszyObszar = 2 * DuzaStrona;
constexpr std::size_t NajwiekszyObszar = 32 * DuzaStrona;

std::atomic<int> g_istniejace{0};

std::size_t ZaokraglijDo(std::size_t n, std::size_t krok)
{
    return (n + krok - 1) / krok * krok;
}

// A region of `rozmiar` bytes (a multiple of DuzaStrona) aligned to a huge
// page, or nullptr.
char *NowyObszar(std::size_t rozmiar)
{
    void *p = mmap(nullptr, rozmiar + DuzaStrona, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    char *surowy = static_cast<char *>(p);
    char *poczatek = reinterpret_cast<char *>(ZaokraglijDo(reinterpret_cast<std::uintptr_t>(surowy), DuzaStrona));
    if (poczatek > surowy)
        munmap(surowy, std::size_t(poczatek - surowy));
    munmap(poczatek + rozmiar, std::size_t(surowy + rozmiar + DuzaStrona - (poczatek + rozmiar)));
    // Only a wish: without huge pages the region is ordinary memory.
    madvise(poczatek, rozmiar, MADV_HUGEPAGE);
    return poczatek;
}
} // namespace

TPamiecDuzegoDokumentu::TPamiecDuzegoDokumentu() : m_nastepnyObszar(PierwszyObszar)
{
    ++g_istniejace;
}

TPamiecDuzegoDokumentu::~TPamiecDuzegoDokumentu()
{
    for (TObszar &o : m_obszary)
        munmap(o.poczatek, o.rozmiar);
    --g_istniejace;
}

TPamiecDuzegoDokumentu *TPamiecDuzegoDokumentu::Utworz()
{
    return new TPamiecDuzegoDokumentu;
}

int TPamiecDuzegoDokumentu::Istniejace()
{
    return g_istniejace.load();
}

void TPamiecDuzegoDokumentu::Zamknij()
{
    m_zamkniety = true;
    if (m_zywe == 0) {
        delete this;
        return;
    }
    for (std::size_t i = m_obszary.size(); i-- > 0;)
        if (m_obszary[i].bloki == 0)
            Zwolnij(m_obszary[i]);
}

xercesc::MemoryManager *TPamiecDuzegoDokumentu::getExceptionMemoryManager()
{
    // An exception may outlive the document.
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

void *TPamiecDuzegoDokumentu::ZObszaru(std::size_t rozmiar)
{
    if (m_obszary.empty() || m_obszary.back().rozmiar - m_obszary.back().zajete < rozmiar) {
        const std::size_t nowy = std::max(m_nastepnyObszar, ZaokraglijDo(rozmiar, DuzaStrona));
        char *poczatek = NowyObszar(nowy);
        if (!poczatek)
            return nullptr;
        m_nastepnyObszar = std::min(2 * m_nastepnyObszar, NajwiekszyObszar);
        // The region cut from so far is let go once its blocks are freed.
        if (!m_obszary.empty() && m_obszary.back().bloki == 0)
            Zwolnij(m_obszary.back());
        m_obszary.push_back({poczatek, nowy, 0, 0});
    }
    TObszar &o = m_obszary.back();
    void *p = o.poczatek + o.zajete;
    o.zajete += rozmiar;
    ++o.bloki;
    return p;
}

void TPamiecDuzegoDokumentu::Zwolnij(TObszar &obszar)
{
    munmap(obszar.poczatek, obszar.rozmiar);
    m_obszary.erase(m_obszary.begin() + (&obszar - m_obszary.data()));
}

void *TPamiecDuzegoDokumentu::allocate(XMLSize_t rozmiar)
{
    void *p = nullptr;
    if (!m_zamkniety && rozmiar >= NajmniejszyBlok)
        p = ZObszaru(ZaokraglijDo(rozmiar, alignof(std::max_align_t)));
    if (!p) {
        try {
            p = ::operator new(rozmiar);
        } catch (const std::bad_alloc &) {
            throw xercesc::OutOfMemoryException();
        }
    }
    ++m_zywe;
    return p;
}

void TPamiecDuzegoDokumentu::deallocate(void *p)
{
    if (!p)
        return;
    const auto adres = reinterpret_cast<std::uintptr_t>(p);
    const auto obszar = std::find_if(m_obszary.begin(), m_obszary.end(), [&](const TObszar &o) {
        const auto poczatek = reinterpret_cast<std::uintptr_t>(o.poczatek);
        return adres >= poczatek && adres - poczatek < o.rozmiar;
    });
    if (obszar == m_obszary.end()) {
        ::operator delete(p);
    } else if (--obszar->bloki == 0 && (m_zamkniety || &*obszar != &m_obszary.back())) {
        Zwolnij(*obszar);
    }
    if (--m_zywe == 0 && m_zamkniety)
        delete this;
}

} // namespace xml
