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
    <name>AloudControl</name>
    <message>
        <source>Resume reading</source>
        <translation>Seguir leyendo</translation>
    </message>
    <message>
        <source>Pause reading</source>
        <translation>Pausar la lectura</translation>
    </message>
    <message>
        <source>Not reading</source>
        <translation>Sin leer</translation>
    </message>
    <message>
        <source>Starting to read</source>
        <translation>Empezando a leer</translation>
    </message>
    <message>
        <source>Reading aloud</source>
        <translation>Leyendo en voz alta</translation>
    </message>
    <message>
        <source>Reading paused</source>
        <translation>Lectura en pausa</translation>
    </message>
    <message>
        <source>Reading aloud needs speech-dispatcher and espeak-ng</source>
        <translation>La lectura en voz alta necesita speech-dispatcher y espeak-ng</translation>
    </message>
    <message>
        <source>No voice speaks this text&apos;s language: reading aloud needs speech-dispatcher and espeak-ng</source>
        <translation>Ninguna voz habla el idioma de este texto: la lectura en voz alta necesita speech-dispatcher y espeak-ng</translation>
    </message>
    <message>
        <source>Nothing can be heard: no sound output was found</source>
        <translation>No se oirá nada: no se encontró ninguna salida de sonido</translation>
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
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next verse</source>
        <translation>Versículo siguiente</translation>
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
        <source>Chapter view</source>
        <translation>Vista de capítulo</translation>
    </message>
    <message>
        <source>Compare view</source>
        <translation>Vista de comparación</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Ir a</translation>
    </message>
    <message>
        <source>Book chapter:verse</source>
        <translation>Libro capítulo:versículo</translation>
    </message>
    <message>
        <source>&amp;Browse:</source>
        <translation>&amp;Explorar:</translation>
    </message>
    <message>
        <source>Exact letters</source>
        <translation>Letras exactas</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Palabras enteras</translation>
    </message>
    <message>
        <source>Read aloud</source>
        <translation>Leer en voz alta</translation>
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
    <message>
        <source>Notes</source>
        <comment>the heading of the notes printed after a passage</comment>
        <translation>Notas</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>página %1 de %2</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <comment>the heading of a passage&apos;s printed pages after the first</comment>
        <translation>%1 (continuación)</translation>
    </message>
</context>
<context>
    <name>ReaderActions</name>
    <message>
        <source>Next verse</source>
        <translation>Versículo siguiente</translation>
    </message>
    <message>
        <source>Previous verse</source>
        <translation>Versículo anterior</translation>
    </message>
    <message>
        <source>Next chapter</source>
        <translation>Capítulo siguiente</translation>
    </message>
    <message>
        <source>Previous chapter</source>
        <translation>Capítulo anterior</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Ampliar</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Reducir</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>Tamaño &amp;normal</translation>
    </message>
    <message>
        <source>&amp;Verse</source>
        <translation>&amp;Versículo</translation>
    </message>
    <message>
        <source>Verse view</source>
        <translation>Vista de versículo</translation>
    </message>
    <message>
        <source>C&amp;hapter</source>
        <translation>C&amp;apítulo</translation>
    </message>
    <message>
        <source>Chapter view</source>
        <translation>Vista de capítulo</translation>
    </message>
    <message>
        <source>Co&amp;mpare</source>
        <translation>Co&amp;mparar</translation>
    </message>
    <message>
        <source>Compare the texts</source>
        <translation>Comparar los textos</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimir…</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message>
        <source>Next hit</source>
        <translation>Resultado siguiente</translation>
    </message>
    <message>
        <source>Previous hit</source>
        <translation>Resultado anterior</translation>
    </message>
    <message>
        <source>&amp;Go to…</source>
        <translation>&amp;Ir a…</translation>
    </message>
    <message>
        <source>Go to a book, chapter and verse</source>
        <translation>Ir a un libro, capítulo y versículo</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>A&amp;trás</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>A&amp;delante</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>command (key)</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Read the first hit</source>
        <translation>Leer el primer resultado</translation>
    </message>
    <message>
        <source>Go to the hits</source>
        <translation>Ir a los resultados</translation>
    </message>
    <message>
        <source>One verse a &amp;line</source>
        <translation>Un versículo por &amp;línea</translation>
    </message>
    <message>
        <source>Words of Jesus in &amp;red</source>
        <translation>Palabras de Jesús en &amp;rojo</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notas</translation>
    </message>
    <message>
        <source>Show the notes</source>
        <translation>Mostrar las notas</translation>
    </message>
    <message>
        <source>Read aloud</source>
        <translation>Leer en voz alta</translation>
    </message>
    <message>
        <source>Read aloud from this verse on</source>
        <translation>Leer en voz alta desde este versículo</translation>
    </message>
    <message>
        <source>Pause reading</source>
        <translation>Pausar la lectura</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Detener la lectura</translation>
    </message>
    <message>
        <source>Read slower</source>
        <translation>Leer más despacio</translation>
    </message>
    <message>
        <source>Read at normal speed</source>
        <translation>Leer a velocidad normal</translation>
    </message>
    <message>
        <source>Read faster</source>
        <translation>Leer más deprisa</translation>
    </message>
</context>
<context>
    <name>ReferenceParser</name>
    <message>
        <source>Type a book, a chapter and a verse, such as “John 3:16”</source>
        <translation>Escriba un libro, un capítulo y un versículo, como «Juan 3:16»</translation>
    </message>
    <message>
        <source>No book called “%1”</source>
        <translation>Ningún libro se llama «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n chapter(s)</source>
        <translation>
            <numerusform>%1 tiene %n capítulo</numerusform>
            <numerusform>%1 tiene %n capítulos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 has %n verse(s)</source>
        <translation>
            <numerusform>%1 %2 tiene %n versículo</numerusform>
            <numerusform>%1 %2 tiene %n versículos</numerusform>
        </translation>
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
    <message>
        <source>No verse. Enter goes to %1</source>
        <translation>Ningún versículo. Intro lleva a %1</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>demasiado grande</translation>
    </message>
    <message>
        <source>\ at the end</source>
        <translation>\ al final</translation>
    </message>
    <message>
        <source>missing ]</source>
        <translation>falta ]</translation>
    </message>
    <message>
        <source>missing )</source>
        <translation>falta )</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>incompleta</translation>
    </message>
    <message>
        <source>missing (</source>
        <translation>falta (</translation>
    </message>
    <message>
        <source>wrong repetition</source>
        <translation>repetición errónea</translation>
    </message>
    <message>
        <source>wrong count</source>
        <translation>cuenta errónea</translation>
    </message>
    <message>
        <source>wrong (? group</source>
        <translation>grupo (? erróneo</translation>
    </message>
    <message>
        <source>no look behind</source>
        <translation>no se puede mirar atrás</translation>
    </message>
    <message>
        <source>wrong octal value</source>
        <translation>valor octal erróneo</translation>
    </message>
    <message>
        <source>wrong class</source>
        <translation>clase errónea</translation>
    </message>
    <message>
        <source>wrong category</source>
        <translation>categoría errónea</translation>
    </message>
    <message>
        <source>Not a valid expression: %1</source>
        <translation>No es una expresión válida: %1</translation>
    </message>
</context>
</TS>
