// The parser's files import their neighbours without the ".js" Node needs: try it, then index.js.
export async function resolve(specifier, context, next) {
    try {
        return await next(specifier, context);
    } catch (error) {
        if (!specifier.startsWith('.'))
            throw error;
        for (const suffix of ['.js', '/index.js']) {
            try {
                return await next(specifier + suffix, context);
            } catch {
                // try the next form
            }
        }
        throw error;
    }
}
