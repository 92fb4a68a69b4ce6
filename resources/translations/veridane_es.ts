<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;#169; Quenmark, &lt;a href=&quot;https://quenmark.example/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;quenmark.example&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;#169; Quenmark, &lt;a href=&quot;https://quenmark.example/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;quenmark.example&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>ChapterView</name>
    <message>
        <source>Chapter</source>
        <translation>Capítulo</translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a verse&apos;s name and its text&apos;s title</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>This text lacks the verse.</source>
        <translation>Este texto no tiene el versículo.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Verse</source>
        <translation>Versículo</translation>
    </message>
    <message>
        <source>Chapters and verses</source>
        <translation>Capítulos y versículos</translation>
    </message>
    <message>
        <source>Browse:</source>
        <translation>Explorar:</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Libros</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texto:</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search hits</source>
        <translation>Resultados de la búsqueda</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Previous verse</source>
        <translation>Versículo anterior</translation>
    </message>
    <message>
        <source>Previous verse (Alt+Up)</source>
        <translation>Versículo anterior (Alt+Arriba)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next verse</source>
        <translation>Versículo siguiente</translation>
    </message>
    <message>
        <source>Next verse (Alt+Down)</source>
        <translation>Versículo siguiente (Alt+Abajo)</translation>
    </message>
    <message>
        <source>Make bookmark</source>
        <translation>Crear marcador</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Salvigor</source>
        <translation>Salvigor</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;#169; &lt;a href=&quot;https://quenmark.example/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://quenmark.example/&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&amp;#169; &lt;a href=&quot;https://quenmark.example/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://quenmark.example/&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Capítulo</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Verse view</source>
        <translation>Vista de versículo</translation>
    </message>
    <message>
        <source>Verse view (Ctrl+1)</source>
        <translation>Vista de versículo (Ctrl+1)</translation>
    </message>
    <message>
        <source>Chapter view</source>
        <translation>Vista de capítulo</translation>
    </message>
    <message>
        <source>Chapter view (Ctrl+2)</source>
        <translation>Vista de capítulo (Ctrl+2)</translation>
    </message>
    <message>
        <source>Compare view</source>
        <translation>Vista de comparación</translation>
    </message>
    <message>
        <source>Compare the texts (Ctrl+3)</source>
        <translation>Comparar los textos (Ctrl+3)</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Ámbito</translation>
    </message>
</context>
<context>
    <name>PagePrinter</name>
    <message>
        <source>%1 · page %2 of %3</source>
        <translation>%1 · página %2 de %3</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
</context>
<context>
    <name>PageViews</name>
    <message>
        <source>&amp;Verse</source>
        <translation>&amp;Versículo</translation>
    </message>
    <message>
        <source>C&amp;hapter</source>
        <translation>C&amp;apítulo</translation>
    </message>
    <message>
        <source>Co&amp;mpare</source>
        <translation>Co&amp;mparar</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimir…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>ScopeChooser</name>
    <message>
        <source>Whole Bible</source>
        <translation>Toda la Biblia</translation>
    </message>
    <message>
        <source>Old Testament</source>
        <translation>Antiguo Testamento</translation>
    </message>
    <message>
        <source>New Testament</source>
        <translation>Nuevo Testamento</translation>
    </message>
    <message>
        <source>Only %1</source>
        <translation>Solo %1</translation>
    </message>
</context>
<context>
    <name>TextSearch</name>
    <message>
        <source>No verse</source>
        <translation>Ningún versículo</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>verses in books</comment>
        <translation>%1 en %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln verse(s)</source>
        <translation>
            <numerusform>%Ln versículo</numerusform>
            <numerusform>%Ln versículos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln book(s)</source>
        <translation>
            <numerusform>%Ln libro</numerusform>
            <numerusform>%Ln libros</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VersePage</name>
    <message>
        <source>Copy verse</source>
        <translation>Copiar versículo</translation>
    </message>
</context>
</TS>
