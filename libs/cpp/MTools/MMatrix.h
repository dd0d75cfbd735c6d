#pragma once

#include <MTools/Check.h>

#include <iomanip>
#include <iostream>
#include <type_traits>

// A small dense matrix of n rows and m columns; the size is fixed at construction.
// Every row is an array of its own. Index and size preconditions are checked in every build.
template <typename T>
class MMatrix
{
public:
    MMatrix(int n, int m, T value) : m_nN(n), m_nM(m), m_ppData(allocate(n, m))
    {
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                m_ppData[i][j] = value;
    }

    // Matrices are returned by value, so a copy owns rows of its own.
    MMatrix(const MMatrix& other) : m_nN(other.m_nN), m_nM(other.m_nM), m_ppData(allocate(other.m_nN, other.m_nM))
    {
        for (int i = 0; i < m_nN; ++i)
            for (int j = 0; j < m_nM; ++j)
                m_ppData[i][j] = other.m_ppData[i][j];
    }

    virtual ~MMatrix() { release(m_ppData, m_nN); }

    // Copies the elements over this matrix's own size; the other matrix must be at least as large.
    MMatrix& operator=(const MMatrix& other)
    {
        if (&other == this)
            return *this;
        MTOOLS_CHECK(!((other.m_nN < m_nN) || (other.m_nM < m_nM)));
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                m_ppData[i][j] = other.m_ppData[i][j];
        return *this;
    }

    // Fills the top-left n x m block from a flat row-major array of n * m values.
    virtual int setValues(const T* values, const int& n, const int& m)
    {
        MTOOLS_CHECK(n >= 0 && m >= 0 && n <= m_nN && m <= m_nM);
        MTOOLS_CHECK(values != nullptr || n == 0 || m == 0);
        for (int i = n - 1; i >= 0; --i)
            for (int j = m - 1; j >= 0; --j)
                m_ppData[i][j] = values[i * m + j];
        return 0;
    }

    virtual T setValue(const int& i, const int& j, T value)
    {
        checkIndex(i, j);
        m_ppData[i][j] = value;
        return value;
    }

    virtual T getValue(const int& i, const int& j)
    {
        checkIndex(i, j);
        return m_ppData[i][j];
    }

    virtual int& getN() { return m_nN; }
    virtual int& getM() { return m_nM; }

    // Writes the rows to standard output, each element right-aligned in a field of the given width.
    virtual void print(const char& width)
    {
        std::cout << std::endl;
        const int fieldWidth = static_cast<signed char>(width);
        for (int i = 0; i < m_nN; ++i) {
            for (int j = 0; j < m_nM; ++j)
                std::cout << std::setfill(' ') << std::setw(fieldWidth) << printable(m_ppData[i][j]) << " ";
            std::cout << std::endl;
        }
    }

    // Go through the virtual getters, so a subclass that overrides them changes these too.
    virtual int& rows() { return getN(); }
    virtual int& columns() { return getM(); }

    virtual void operator+=(const MMatrix& matrM)
    {
        checkSameSize(matrM);
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                m_ppData[i][j] = add(m_ppData[i][j], matrM.m_ppData[i][j]);
    }

    virtual MMatrix operator+(const MMatrix& matrM)
    {
        checkSameSize(matrM);
        MMatrix result(m_nN, m_nM, T(0));
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                result.m_ppData[i][j] = add(m_ppData[i][j], matrM.m_ppData[i][j]);
        return result;
    }

    virtual void operator-=(const MMatrix& matrM)
    {
        checkSameSize(matrM);
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                m_ppData[i][j] = subtract(m_ppData[i][j], matrM.m_ppData[i][j]);
    }

    virtual MMatrix operator-(const MMatrix& matrM)
    {
        checkSameSize(matrM);
        MMatrix result(m_nN, m_nM, T(0));
        for (int i = m_nN - 1; i >= 0; --i)
            for (int j = m_nM - 1; j >= 0; --j)
                result.m_ppData[i][j] = subtract(m_ppData[i][j], matrM.m_ppData[i][j]);
        return result;
    }

    // The matrix product: this n x k matrix times a k x m matrix gives an n x m matrix.
    virtual MMatrix operator*(const MMatrix& matrM)
    {
        MTOOLS_CHECK(matrM.m_nN == m_nM);
        MMatrix result(m_nN, matrM.m_nM, T(0));
        for (int i = 0; i < m_nN; ++i) {
            for (int j = 0; j < matrM.m_nM; ++j) {
                T sum = T(0);
                for (int k = 0; k < matrM.m_nN; ++k)
                    sum = add(sum, multiply(m_ppData[i][k], matrM.m_ppData[k][j]));
                result.m_ppData[i][j] = sum;
            }
        }
        return result;
    }

    virtual MMatrix operator*(const T& k)
    {
        MMatrix result(*this);
        for (int i = 0; i < m_nN; ++i)
            for (int j = 0; j < m_nM; ++j)
                result.m_ppData[i][j] = multiply(result.m_ppData[i][j], k);
        return result;
    }

    virtual T& operator()(const int& i, const int& j)
    {
        checkIndex(i, j);
        return m_ppData[i][j];
    }

private:
    void checkIndex(const int& i, const int& j) const
    {
        MTOOLS_CHECK(i >= 0 && j >= 0);
        MTOOLS_CHECK(!((i >= m_nN) || (j >= m_nM)));
    }

    void checkSameSize(const MMatrix& matrM) const { MTOOLS_CHECK(!((matrM.m_nN != m_nN) || (matrM.m_nM != m_nM))); }

    // Rows are allocated from the last to the first; a failed allocation frees what was made.
    static T** allocate(int n, int m)
    {
        T** data = new T*[n];
        int made = 0;
        try {
            for (int i = n - 1; i >= 0; --i) {
                data[i] = new T[m];
                ++made;
            }
        } catch (...) {
            for (int i = n - 1; i >= n - made; --i)
                delete[] data[i];
            delete[] data;
            throw;
        }
        return data;
    }

    static void release(T** data, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            delete[] data[i];
        delete[] data;
    }

    // Integer matrices wrap around as 32-bit values instead of overflowing.
    using Arithmetic = std::conditional_t<std::is_integral_v<T>, std::make_unsigned<T>, std::common_type<T>>;
    using Wide = typename Arithmetic::type;
    static T add(T a, T b) { return static_cast<T>(static_cast<Wide>(a) + static_cast<Wide>(b)); }
    static T subtract(T a, T b) { return static_cast<T>(static_cast<Wide>(a) - static_cast<Wide>(b)); }
    static T multiply(T a, T b) { return static_cast<T>(static_cast<Wide>(a) * static_cast<Wide>(b)); }

    static auto printable(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else
            return value;
    }

    int m_nN;
    int m_nM;
    T** m_ppData;
};
